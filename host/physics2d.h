#pragma once
// Trigger colliders (circle, box) on Box2D, and the contact reports they raise.
//
// Each frame, at Phase::kContacts, every body takes its object's world position, rotation
// and scale; the world is stepped; contacts that began during the step are recorded and,
// after it, handed to both objects through World::SendContact with the other object, its
// tag and its name. Nothing moves or dies inside a Box2D callback.
//
// Box2D reports nothing between two bodies that are not dynamic: moving things that must
// meet static or kinematic ones (bullets) are kDynamic, targets kKinematic, walls kStatic.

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
  void* body_ = nullptr;  // b2Body*, owned by the physics world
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
  // screen: the nearest active collider that holds the point and lies within max_distance of
  // the camera along the ray, or nullptr.
  Object* RayTest(const Camera* camera, Vec2 screen_point, float max_distance) const;

  size_t ColliderCount() const;
  size_t ContactsLastStep() const { return delivered_; }

 private:
  friend class Collider2D;
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Follow(Collider2D& c);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  size_t delivered_ = 0;

  // Contacts of a screen covered by a full-screen ad wait until it closes, then are delivered
  // first: HoldIfPaused keeps one back while either side is paused.
  bool HoldIfPaused(const World& world, const Object& a, const Object& b);
  std::vector<std::pair<uint64_t, uint64_t>> held_;
};

}  // namespace host
