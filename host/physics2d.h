#pragma once
// Trigger colliders (circle, box), and the contact reports they raise.
//
// Each frame, at Phase::kContacts, every collider takes its object's world position, rotation
// and scale; the pairs that touch are found, and those that did not touch in the last step
// are handed to both objects through World::SendContact with the other object, its tag and
// its name: the pair's earlier-joined collider is told first, and pairs go in the order of
// their colliders' joining (earlier first, then by the later one). Nothing moves or dies
// while the pairs are found. A collider that leaves (disabled, inactive, destroyed) ends its
// contacts; back again, they begin afresh.
//
// Every collider is a sensor. The shapes and their overlap test are Box2D's; the broad
// phase is a grid of our own (host/physics2d_grid.h), since the game sets every position.
// Nothing is reported between two bodies that are not dynamic: moving things that must meet
// static or kinematic ones (bullets) are kDynamic, targets kKinematic, walls kStatic. A body
// that no dynamic body's filter admits costs nothing beyond following its object.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "host/math.h"
#include "host/object.h"
#include "host/world.h"

namespace host {

class Camera;

enum class BodyKind { kStatic, kKinematic, kDynamic };

// Which groups a collider belongs to and which groups it meets (Box2D filter bits).
struct ColliderFilter {
  uint16_t category = 0x0001;
  uint16_t mask = 0xFFFF;  // 0: found by ray tests only, never in contact
};

class Collider2D : public Component {
 public:
  BodyKind body = BodyKind::kKinematic;
  ColliderFilter filter;
  Vec2 offset;  // centre relative to the object, before scale

  enum class Shape { kCircle, kBox };
  virtual Shape shape() const = 0;
  virtual Vec2 extent() const = 0;  // circle: (radius, radius); box: (width, height); before scale

 protected:
  void OnCreate() override;   // joins the physics world (the body is made at the next step)
  void OnDestroy() override;  // leaves it

 private:
  friend class Physics2D;
  void* body_ = nullptr;  // Physics2D::Body, owned by the physics world
  Vec2 built_scale_;
  bool body_enabled_ = false;
};

class CircleCollider final : public Collider2D {
 public:
  float radius = 0.5f;
  Shape shape() const override { return Shape::kCircle; }
  Vec2 extent() const override { return {radius, radius}; }
};

class BoxCollider final : public Collider2D {
 public:
  Vec2 size{1, 1};
  Shape shape() const override { return Shape::kBox; }
  Vec2 extent() const override { return size; }
};

class Physics2D final : public FrameSystem {
 public:
  struct Settings {
    float pixels_per_meter = 50;  // Box2D's tolerances are tuned for metres
  };
  Physics2D();
  explicit Physics2D(Settings settings);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Frame loop: follow the objects, step, deliver the contacts that began (Phase::kContacts)
  void Step(World& world, double dt) override;

  // The ray from a camera (nullptr: the main camera) through a screen point, straight into the
  // screen: the nearest active collider in one of the `meets` groups that holds the point and
  // lies within max_distance of the camera along the ray, or nullptr.
  Object* RayTest(const Camera* camera, Vec2 screen_point, float max_distance, uint16_t meets = 0xFFFF) const;

  size_t ColliderCount() const;
  size_t ContactsLastStep() const { return delivered_; }
  // The pairs delivered in the last step, in delivery order: object ids, the first one told first.
  struct Delivered {
    uint64_t a, b;
  };
  const std::vector<Delivered>& DeliveredLastStep() const { return delivered_pairs_; }

 private:
  friend class Collider2D;
  struct Body;
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Follow(Collider2D& c);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  size_t delivered_ = 0;
  std::vector<Delivered> delivered_pairs_;

  // Contacts of a screen covered by a full-screen ad wait until it closes, then are delivered
  // first: HoldIfPaused keeps one back while either side is paused.
  bool HoldIfPaused(const World& world, const Object& a, const Object& b);
  std::vector<std::pair<uint64_t, uint64_t>> held_;
};

}  // namespace host
