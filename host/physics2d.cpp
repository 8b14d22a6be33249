#include "host/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "host/camera.h"
#include "host/contact.h"
#include "host/env.h"
#include "host/physics2d_grid.h"

namespace host {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kMinHalf = 0.005f;  // metres; Box2D rejects degenerate shapes

// Writes the collider's shape at the given scale into `shape` (metres).
void ShapeAt(const Collider2D& c, Vec2 scale, float ppm, b2CircleShape& circle, b2PolygonShape& box) {
  const Vec2 e = c.extent();
  const b2Vec2 centre(c.offset.x * scale.x / ppm, c.offset.y * scale.y / ppm);
  if (c.shape() == Collider2D::Shape::kCircle) {
    circle.m_p = centre;
    circle.m_radius = std::max(kMinHalf, e.x * std::max(std::abs(scale.x), std::abs(scale.y)) / ppm);
  } else {
    box.SetAsBox(std::max(kMinHalf, std::abs(e.x * scale.x) / 2 / ppm), std::max(kMinHalf, std::abs(e.y * scale.y) / 2 / ppm),
                 centre, 0);
  }
}

uint64_t PairKey(uint64_t first, uint64_t second) { return first << 32 | second; }

// A box coordinate the grid can always file: a runaway object cannot make it overflow.
float Filed(float v) {
  constexpr float kFar = 1e6f;  // metres
  return v > kFar ? kFar : v < -kFar ? -kFar : v == v ? v : 0;
}

}  // namespace

// A collider in the physics world: its shape in metres where it last stood.
struct Physics2D::Body {
  Collider2D* collider = nullptr;
  uint64_t joined = 0;  // order of joining: pairs are keyed and delivered by it
  bool circle_shape = true;
  b2CircleShape circle;
  b2PolygonShape box;
  b2Vec2 at;        // where its object stood at the last step, metres
  float angle = 0;  // radians
  b2Transform xf;   // of at and angle; made only when the body is filed or ray-tested
  b2AABB aabb;
  const b2Shape& shape() const { return circle_shape ? static_cast<const b2Shape&>(circle) : box; }
  b2Transform Transform() const {
    b2Transform t;
    t.Set(at, angle);
    return t;
  }
};

struct Physics2D::Impl {
  explicit Impl(Settings s) : settings(s) {}
  Settings settings;
  std::vector<Collider2D*> colliders;
  std::deque<Body> bodies;  // stable addresses; freed ones are reused
  std::vector<Body*> free;
  uint64_t next_join = 1;

  // Scratch of a step, kept to save allocations.
  std::vector<Body*> live;
  std::vector<GridBox> boxes;
  std::vector<std::pair<uint32_t, uint32_t>> candidates;
  std::vector<uint64_t> touching, was_touching;  // sorted pair keys
  struct Began {
    uint64_t key, a, b;  // a: the earlier-joined object, told first
  };
  std::vector<Began> began;
  SensorGrid grid;

  Body* NewBody() {
    if (!free.empty()) {
      Body* b = free.back();
      free.pop_back();
      return b;  // Follow sets every field it reads
    }
    return &bodies.emplace_back();
  }
};

void Collider2D::OnCreate() { env().physics.Add(this); }
void Collider2D::OnDestroy() { env().physics.Remove(this); }

Physics2D::Physics2D() : Physics2D(Settings{}) {}
Physics2D::Physics2D(Settings settings) : impl_(std::make_unique<Impl>(settings)) {}
Physics2D::~Physics2D() {
  for (Collider2D* c : impl_->colliders) c->body_ = nullptr;
}

size_t Physics2D::ColliderCount() const { return impl_->colliders.size(); }

void Physics2D::Add(Collider2D* c) { impl_->colliders.push_back(c); }

void Physics2D::Remove(Collider2D* c) {
  auto& list = impl_->colliders;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  if (auto* body = static_cast<Body*>(c->body_)) {
    body->collider = nullptr;  // its pairs are forgotten at the next step: they cannot touch again
    impl_->free.push_back(body);
  }
  c->body_ = nullptr;
}

void Physics2D::Follow(Collider2D& c) {
  Object& o = c.object();
  const bool want = c.enabled && !o.destroyed() && o.ActiveInHierarchy();
  auto* body = static_cast<Body*>(c.body_);
  if (!body && !want) return;  // made the first time it takes part
  if (body) {
    if (want != c.body_enabled_) {
      c.body_enabled_ = want;
      // Leaving ends its contacts: a new key makes its pairs begin afresh when it is back.
      if (want) body->joined = impl_->next_join++;
    }
    if (!want) return;
  }
  const float ppm = impl_->settings.pixels_per_meter;
  const Vec3 p = o.WorldPosition();
  const Vec2 scale = o.WorldScale();
  if (!body) {
    body = impl_->NewBody();
    body->collider = &c;
    body->joined = impl_->next_join++;
    body->circle_shape = c.shape() == Collider2D::Shape::kCircle;
    ShapeAt(c, scale, ppm, body->circle, body->box);
    c.body_ = body;
    c.built_scale_ = scale;
    c.body_enabled_ = true;
  } else if (scale.x != c.built_scale_.x || scale.y != c.built_scale_.y) {
    ShapeAt(c, scale, ppm, body->circle, body->box);  // reshaped in place: its contacts go on
    c.built_scale_ = scale;
  }
  body->at = b2Vec2(p.x / ppm, p.y / ppm);
  body->angle = o.WorldRotationZ() * kDegToRad;
}

void Physics2D::Step(World& world, double) {
  Impl& m = *impl_;
  for (size_t i = 0; i < m.colliders.size(); ++i) Follow(*m.colliders[i]);

  // Only pairs with a dynamic body can meet, so a body that no dynamic body's filter admits
  // is left out of the grid altogether (the fish room has no dynamic body at all).
  uint16_t mover_masks = 0, mover_categories = 0;
  for (Collider2D* c : m.colliders) {
    if (c->body_ && c->body_enabled_ && c->body == BodyKind::kDynamic) {
      mover_masks |= c->filter.mask;
      mover_categories |= c->filter.category;
    }
  }
  m.live.clear();
  m.boxes.clear();
  if (mover_masks != 0) {
    for (Collider2D* c : m.colliders) {
      if (!c->body_ || !c->body_enabled_ || c->filter.mask == 0) continue;
      // Filed if some mover may meet it; a mover also queries.
      const bool mover = c->body == BodyKind::kDynamic;
      const bool filed = (c->filter.category & mover_masks) != 0 && (c->filter.mask & mover_categories) != 0;
      if (!mover && !filed) continue;
      auto* body = static_cast<Body*>(c->body_);
      body->xf = body->Transform();
      body->shape().ComputeAABB(&body->aabb, body->xf, 0);
      m.live.push_back(body);
      const b2AABB& a = body->aabb;
      m.boxes.push_back({Filed(a.lowerBound.x), Filed(a.lowerBound.y), Filed(a.upperBound.x), Filed(a.upperBound.y),
                         mover, filed});
    }
  }
  m.candidates.clear();
  m.grid.Build(m.boxes);
  m.grid.Pairs(m.candidates);

  m.touching.clear();
  m.began.clear();
  for (const auto& [i, j] : m.candidates) {
    const Body& a = *m.live[i];
    const Body& b = *m.live[j];
    const ColliderFilter& fa = a.collider->filter;
    const ColliderFilter& fb = b.collider->filter;
    if ((fa.mask & fb.category) == 0 || (fb.mask & fa.category) == 0) continue;
    // Box2D's own overlap test of the two shapes, a box first as its contacts order them.
    const bool touching = b.circle_shape || !a.circle_shape
                              ? b2TestOverlap(&a.shape(), 0, &b.shape(), 0, a.xf, b.xf)
                              : b2TestOverlap(&b.shape(), 0, &a.shape(), 0, b.xf, a.xf);
    if (!touching) continue;
    const bool a_first = a.joined < b.joined;
    const Body& first = a_first ? a : b;
    const Body& second = a_first ? b : a;
    const uint64_t key = PairKey(first.joined, second.joined);
    m.touching.push_back(key);
    if (!std::binary_search(m.was_touching.begin(), m.was_touching.end(), key))
      m.began.push_back({key, first.collider->object().id(), second.collider->object().id()});
  }
  std::sort(m.touching.begin(), m.touching.end());
  m.was_touching.swap(m.touching);
  std::sort(m.began.begin(), m.began.end(), [](const Impl::Began& x, const Impl::Began& y) { return x.key < y.key; });

  delivered_ = 0;
  delivered_pairs_.clear();
  // Contacts held back while their screen was covered come first; still covered, they wait again.
  for (const auto& h : held_) delivered_pairs_.push_back({h.first, h.second});
  held_.clear();
  for (const auto& b : m.began) delivered_pairs_.push_back({b.a, b.b});
  // Delivered from a copy: a handler may create or destroy colliders, never within this list.
  for (const Delivered& d : delivered_pairs_) {
    Object* a = world.FindById(d.a);
    Object* other = world.FindById(d.b);
    if (!a || !other) continue;
    if (HoldIfPaused(world, *a, *other)) continue;
    ++delivered_;
    world.SendContact(*a, Contact{other, other->tag, other->name()});
    world.SendContact(*other, Contact{a, a->tag, a->name()});
  }
}

Object* Physics2D::RayTest(const Camera* camera, Vec2 screen_point, float max_distance, uint16_t meets) const {
  const float eye = camera ? camera->Z() : kMainCameraZ;
  const float ppm = impl_->settings.pixels_per_meter;
  const b2Vec2 p(screen_point.x / ppm, screen_point.y / ppm);
  Object* best = nullptr;
  float best_depth = 0;
  for (Collider2D* c : impl_->colliders) {
    auto* body = static_cast<const Body*>(c->body_);
    if (!body || !c->body_enabled_ || (c->filter.category & meets) == 0) continue;
    Object& o = c->object();
    if (o.destroyed() || !o.ActiveInHierarchy()) continue;
    const float depth = o.WorldPosition().z - eye;
    if (depth < 0 || depth > max_distance) continue;
    if (!body->shape().TestPoint(body->Transform(), p)) continue;
    if (!best || depth < best_depth) {
      best = &o;
      best_depth = depth;
    }
  }
  return best;
}

bool Physics2D::HoldIfPaused(const World& world, const Object& a, const Object& b) {
  if (!world.PausedBeneathModal(a) && !world.PausedBeneathModal(b)) return false;
  held_.emplace_back(a.id(), b.id());
  return true;
}

}  // namespace host
