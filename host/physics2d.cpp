#include "host/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/camera.h"
#include "host/contact.h"
#include "host/env.h"

namespace host {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kMinHalf = 0.005f;  // metres; Box2D rejects degenerate shapes

// Records began contacts only; the step is locked while it runs.
class Recorder final : public b2ContactListener {
 public:
  struct Began {
    uint64_t a, b;
  };
  std::vector<Began> began;
  void BeginContact(b2Contact* contact) override {
    auto* ca = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    if (ca && cb) began.push_back({ca->object().id(), cb->object().id()});
  }
};

b2BodyType ToBox2d(BodyKind k) {
  switch (k) {
    case BodyKind::kStatic: return b2_staticBody;
    case BodyKind::kKinematic: return b2_kinematicBody;
    case BodyKind::kDynamic: return b2_dynamicBody;
  }
  return b2_kinematicBody;
}

}  // namespace

struct Physics2D::Impl {
  explicit Impl(Settings s) : settings(s), world(b2Vec2(0, 0)) { world.SetContactListener(&recorder); }
  Settings settings;
  b2World world;
  Recorder recorder;
  std::vector<Collider2D*> colliders;
  std::vector<Recorder::Began> delivering;
};

void Collider2D::OnCreate() { env().physics.Add(this); }
void Collider2D::OnDestroy() { env().physics.Remove(this); }

Physics2D::Physics2D() : Physics2D(Settings{}) {}
Physics2D::Physics2D(Settings settings) : impl_(std::make_unique<Impl>(settings)) {}
Physics2D::~Physics2D() = default;

size_t Physics2D::ColliderCount() const { return impl_->colliders.size(); }

void Physics2D::Add(Collider2D* c) { impl_->colliders.push_back(c); }

void Physics2D::Remove(Collider2D* c) {
  auto& list = impl_->colliders;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  if (c->body_) impl_->world.DestroyBody(static_cast<b2Body*>(c->body_));  // never called inside a step
  c->body_ = nullptr;
}

namespace {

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

}  // namespace

void Physics2D::Follow(Collider2D& c) {
  Object& o = c.object();
  const bool want = c.enabled && !o.destroyed() && o.ActiveInHierarchy();
  const float ppm = impl_->settings.pixels_per_meter;
  const Vec3 p = o.WorldPosition();
  const Vec2 scale = o.WorldScale();
  const b2Vec2 at(p.x / ppm, p.y / ppm);
  const float angle = o.WorldRotationZ() * kDegToRad;
  auto* body = static_cast<b2Body*>(c.body_);
  if (!body) {
    if (!want) return;  // made the first time it takes part
    b2BodyDef def;
    def.type = ToBox2d(c.body);
    def.position = at;
    def.angle = angle;
    def.allowSleep = false;  // a sleeping body moved by SetTransform reports nothing
    def.awake = true;
    def.gravityScale = 0;
    body = impl_->world.CreateBody(&def);
    b2CircleShape circle;
    b2PolygonShape box;
    ShapeAt(c, scale, ppm, circle, box);
    b2FixtureDef fd;
    fd.shape = c.shape() == Collider2D::Shape::kCircle ? static_cast<b2Shape*>(&circle) : &box;
    fd.isSensor = true;
    fd.density = 1;
    fd.filter.categoryBits = c.filter.category;
    fd.filter.maskBits = c.filter.mask;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    body->CreateFixture(&fd);
    c.body_ = body;
    c.built_scale_ = scale;
    c.body_enabled_ = true;
    return;
  }
  if (want != c.body_enabled_) {
    body->SetEnabled(want);
    c.body_enabled_ = want;
  }
  if (!want) return;
  bool moved = body->GetPosition() != at || body->GetAngle() != angle;
  if (scale.x != c.built_scale_.x || scale.y != c.built_scale_.y) {
    // Reshape in place: a new fixture would end and restart every contact it has.
    b2Fixture* f = body->GetFixtureList();
    b2CircleShape circle;
    b2PolygonShape box;
    ShapeAt(c, scale, ppm, circle, box);
    if (c.shape() == Collider2D::Shape::kCircle)
      *static_cast<b2CircleShape*>(f->GetShape()) = circle;
    else
      *static_cast<b2PolygonShape*>(f->GetShape()) = box;
    c.built_scale_ = scale;
    moved = true;  // SetTransform refreshes the broad-phase box
  }
  if (moved) body->SetTransform(at, angle);
}

void Physics2D::Step(World& world, double) {
  for (size_t i = 0; i < impl_->colliders.size(); ++i) Follow(*impl_->colliders[i]);
  impl_->recorder.began.clear();
  // Every fixture is a sensor on a body that never has a velocity, so of b2World::Step only
  // the contact gathering does anything: the island solve and its timers would only cost.
  auto& contacts = const_cast<b2ContactManager&>(impl_->world.GetContactManager());
  contacts.FindNewContacts();
  contacts.Collide();
  impl_->delivering.swap(impl_->recorder.began);
  delivered_ = 0;
  // Contacts held back while their screen was covered come first; still covered, they wait again.
  if (!held_.empty()) {
    std::vector<Recorder::Began> first;
    for (const auto& h : held_) first.push_back({h.first, h.second});
    held_.clear();
    impl_->delivering.insert(impl_->delivering.begin(), first.begin(), first.end());
  }
  for (const auto& b : impl_->delivering) {
    Object* a = world.FindById(b.a);
    Object* other = world.FindById(b.b);
    if (!a || !other) continue;
    if (HoldIfPaused(world, *a, *other)) continue;
    ++delivered_;
    world.SendContact(*a, Contact{other, other->tag, other->name()});
    world.SendContact(*other, Contact{a, a->tag, a->name()});
  }
  impl_->delivering.clear();
}

Object* Physics2D::RayTest(const Camera* camera, Vec2 screen_point, float max_distance) const {
  const float eye = camera ? camera->Z() : kMainCameraZ;
  const float ppm = impl_->settings.pixels_per_meter;
  const b2Vec2 p(screen_point.x / ppm, screen_point.y / ppm);
  Object* best = nullptr;
  float best_depth = 0;
  for (Collider2D* c : impl_->colliders) {
    auto* body = static_cast<b2Body*>(c->body_);
    if (!body || !c->body_enabled_) continue;
    Object& o = c->object();
    if (o.destroyed() || !o.ActiveInHierarchy()) continue;
    const float depth = o.WorldPosition().z - eye;
    if (depth < 0 || depth > max_distance) continue;
    if (!body->GetFixtureList()->TestPoint(p)) continue;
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
