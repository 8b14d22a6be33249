#pragma once
// Screen objects and their components.
//
// An object has a name, a tag, an active flag, a parent and children, and a transform
// (local position in reference pixels, Euler angles in degrees, scale) plus a rect size
// used by UI drawing and hit tests. The world owns every object; code holds plain
// pointers inside one template and ObjRef across screens, since an ObjRef goes null
// once its object is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/math.h"

namespace host {

class World;
class Object;
struct Env;
struct Contact;

// Behaviour attached to an object. The world calls, in this order over a component's life:
//   OnCreate  once, when its template has been built (or at once when added later)
//   OnStart   once, in the first frame it is active, before its first Tick
//   Tick      every frame while it is enabled and its object is active in the hierarchy
//   OnContact after the physics step, for each trigger contact of its object
//   OnDestroy when its object is removed at the end of the frame
class Component {
 public:
  virtual ~Component() = default;
  Object& object() const { return *object_; }
  World& world() const;
  Env& env() const;
  bool enabled = true;

 protected:
  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void Tick() {}
  virtual void OnContact(const Contact&) {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class Object;
  Object* object_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  bool leaving_ = false;  // its object is in the destroy flush
};

class Object {
 public:
  Object(World& world, uint64_t id, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Identity and tree
  uint64_t id() const { return id_; }
  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  std::string tag;
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  void SetParent(Object* parent, bool keep_world_position = false);  // nullptr: a root
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // moves it among its siblings (draw order); clamped to the list
  Object* Find(std::string_view path) const;  // descendant by name, "a/b" for a path; depth-first
  std::vector<Object*> Descendants(bool include_self = true) const;  // depth-first, pre-order
  bool destroyed() const { return destroy_pending_; }
  // Roots draw in layer order, then creation order (ad overlays sit high). A child with a
  // layer of its own leaves its parent's tree and draws, with its subtree, after that layer's roots.
  int layer = 0;
  bool modal = false;  // a live, active root (or a child given to World::MakeModal) that holds every lower layer

  // Activity
  bool active_self() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Transform (local), in reference pixels and degrees
  Vec3 position;
  Vec3 euler;
  Vec3 scale{1, 1, 1};
  Vec2 size;  // rect width and height before scale; 0 for objects with no rect
  Vec3 WorldPosition() const;
  // Where `local` lands in the world with the parent standing at `parent_at` (for drawing
  // between steps); WorldPosition is this with the parent's own world position.
  Vec3 FromParent(Vec3 local, Vec3 parent_at) const;
  void SetWorldPosition(Vec3 p);
  float WorldRotationZ() const;  // degrees, sum of the chain
  Vec2 WorldScale() const;       // product of the chain (x, y)
  bool ContainsPoint(Vec2 world_point) const;  // within the rect (rotation ignored)

  // Components
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetInChildren() const {  // this object first, then descendants depth-first
    for (Object* o : Descendants(true))
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c);
  void DetachFromParent();

  World& world_;
  uint64_t id_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroy_pending_ = false;
  // ActiveInHierarchy as of the world's tree_version_; any activity or parent change bumps it.
  mutable uint64_t active_version_ = 0;
  mutable bool active_in_hierarchy_ = false;
  Vec3 step_from_;              // world position when the latest logic step began
  int64_t step_from_frame_ = -1;  // that step's number; another: made during it, no earlier place
};

// A handle that survives its object: get() is nullptr once the object is destroyed. It keeps
// the pointer it last found and looks the id up again only after the world has freed an object.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(Object* o);  // NOLINT: implicit from a pointer, like a nullable reference
  Object* get() const;
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = ObjRef(); }

 private:
  World* world_ = nullptr;
  uint64_t id_ = 0;
  mutable Object* found_ = nullptr;
  mutable uint64_t found_epoch_ = 0;  // the world's RemovalEpoch when found_ was looked up
};

}  // namespace host
