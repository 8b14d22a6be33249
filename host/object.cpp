/*
 * Keeps the object tree and works out an object's place and activity from its chain of parents.
 * Links run both ways, a parent pointer up and a child list down, with parentless objects in the
 * world's root list, so a change of parent edits both. Positions, turns and scales are summed
 * afresh on each call, while activity is cached until the world's tree version moves on. ObjRef
 * caches its pointer in the same way, against the world's removal epoch.
 */
#include "host/object.h"

#include <algorithm>
#include <cmath>

#include "host/world.h"

namespace host {

World& Component::world() const { return object_->world(); }
Env& Component::env() const { return object_->world().env(); }

Object::Object(World& world, uint64_t id, std::string name) : world_(world), id_(id), name_(std::move(name)) {}

Object::~Object() = default;

void Object::Attach(std::unique_ptr<Component> c) {
  // Set before Register, so the component can reach its world and env from then on; inside its own
  // constructor object_ is still null.
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world_.Register(raw);
}

void Object::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : world_.roots_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  parent_ = nullptr;
  ++world_.tree_version_;
}

void Object::SetParent(Object* parent, bool keep_world_position) {
  // Read before detaching, while the old parent still counts. Only the position can be kept: turn
  // and scale follow the new parent, which must lie outside this object's own subtree, as the
  // upward walks end only at a null parent.
  const Vec3 world_pos = WorldPosition();
  DetachFromParent();
  parent_ = parent;
  ++world_.tree_version_;
  (parent ? parent->children_ : world_.roots_).push_back(this);
  if (keep_world_position) SetWorldPosition(world_pos);
}

int Object::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_.roots_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_.roots_;
  const auto at = std::find(list.begin(), list.end(), this);
  if (at == list.end()) return;
  list.erase(at);
  // The index counts the list without this object: moving A to 2 in [A, B, C] leaves [B, C], then
  // gives [B, C, A].
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, this);
}

// Direct children are tried before deeper ones, and a failed match moves on to the next child of
// that name. In "a/b" the "a" must be a direct child, but "b" may lie at any depth below it.
// Objects awaiting destruction are passed over with their subtrees.
Object* Object::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Object* child : children_) {
    if (child->destroy_pending_) continue;
    if (child->name_ == head) {
      if (slash == std::string_view::npos) return child;
      if (Object* hit = child->Find(path.substr(slash + 1))) return hit;
    }
  }
  if (slash != std::string_view::npos) return nullptr;
  for (Object* child : children_) {
    if (child->destroy_pending_) continue;
    if (Object* hit = child->Find(path)) return hit;
  }
  return nullptr;
}

std::vector<Object*> Object::Descendants(bool include_self) const {
  std::vector<Object*> out;
  std::vector<const Object*> stack{this};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (o != this || include_self) out.push_back(const_cast<Object*>(o));
    // Pushed last to first, so the first child is popped next and its whole subtree comes out
    // before its siblings.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  ++world_.tree_version_;
}

bool Object::ActiveInHierarchy() const {
  // Asked for every component every frame, while the tree rarely changes: cached per version.
  if (active_version_ != world_.tree_version_) {
    active_in_hierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
    active_version_ = world_.tree_version_;
  }
  return active_in_hierarchy_;
}

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  // Most objects are never turned: the same sums as cos 0 = 1 and sin 0 = 0 give, untrigged.
  if (degrees == 0) return {v.x - v.y * 0.0f, v.x * 0.0f + v.y};
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Vec3 Object::WorldPosition() const {
  if (!parent_) return position;
  return FromParent(position, parent_->WorldPosition());
}

Vec3 Object::FromParent(Vec3 local, Vec3 parent_at) const {
  if (!parent_) return local;
  const Vec2 ps = parent_->WorldScale();
  // Scale, then turn, then shift: local (10, 0) under a parent at (100, 50), scaled 2 and turned
  // 90 degrees, becomes (20, 0), (0, 20), then (100, 70).
  const Vec2 turned = Rotate({local.x * ps.x, local.y * ps.y}, parent_->WorldRotationZ());
  return {parent_at.x + turned.x, parent_at.y + turned.y, parent_at.z + local.z};
}

void Object::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    position = p;
    return;
  }
  const Vec3 base = parent_->WorldPosition();
  const Vec2 ps = parent_->WorldScale();
  Vec2 local = Rotate({p.x - base.x, p.y - base.y}, -parent_->WorldRotationZ());
  // Undoes FromParent in reverse order. An axis the parents scale to 0 has no inverse, so its
  // local coordinate becomes 0.
  position = {ps.x != 0 ? local.x / ps.x : 0, ps.y != 0 ? local.y / ps.y : 0, p.z - base.z};
}

float Object::WorldRotationZ() const {
  float r = 0;
  for (const Object* o = this; o; o = o->parent_) r += o->euler.z;
  return r;
}

Vec2 Object::WorldScale() const {
  Vec2 s{1, 1};
  for (const Object* o = this; o; o = o->parent_) {
    s.x *= o->scale.x;
    s.y *= o->scale.y;
  }
  return s;
}

bool Object::ContainsPoint(Vec2 p) const {
  const Vec3 c = WorldPosition();
  const Vec2 s = WorldScale();
  // A mirrored object has a negative scale; without abs its half sizes would be negative and no
  // point would match.
  const float hw = std::abs(size.x * s.x) / 2, hh = std::abs(size.y * s.y) / 2;
  return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

ObjRef::ObjRef(Object* o) {
  if (o) {
    world_ = &o->world();
    id_ = o->id();
    found_ = o;
    found_epoch_ = world_->RemovalEpoch();
  }
}

Object* ObjRef::get() const {
  if (!world_) return nullptr;
  // After a removal found_ may point at freed memory, so it is looked up again by id before
  // anything reads it. An object only marked for destruction is still there, hence the destroyed()
  // test below.
  if (found_epoch_ != world_->RemovalEpoch()) {
    found_ = world_->FindById(id_);
    found_epoch_ = world_->RemovalEpoch();
  }
  return found_ && !found_->destroyed() ? found_ : nullptr;
}

}  // namespace host
