#include "host/world.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "host/contact.h"
#include "host/input.h"
#include "host/log.h"
#include "host/resources.h"
#include "host/ui.h"

namespace host {

// Marks whose code runs while it is in scope, so that what it instantiates is known as its.
// Its code also reads the clock of its own screen (see Current).
class World::Running {
 public:
  Running(World& world, const Component* c) : world_(world), saved_(world.running_) { world.running_ = c; }
  ~Running() { world_.running_ = saved_; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  World& world_;
  const Component* saved_;
};

World::ScreenTime::ScreenTime(World& world, const Object* object) : world_(world), saved_(world.acting_for_) {
  world.acting_for_ = object;
}

World::ScreenTime::~ScreenTime() { world_.acting_for_ = saved_; }


namespace {

// One sequence for every world of the process, so no two worlds share a removal epoch.
uint64_t NextEpoch() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

World::World(Env env) : env_(env), removal_epoch_(NextEpoch()) {}

World::~World() {
  if (env_.clock.Source() == this) env_.clock.SetViewSource(nullptr);
  removal_epoch_ = NextEpoch();
  // Teardown in creation order, then the objects themselves.
  for (Component* c : components_)
    if (c) c->OnDestroy();
  components_.clear();
  objects_.clear();
}

Object& World::CreateObject(std::string name, Object* parent) {
  auto owned = std::make_unique<Object>(*this, next_id_++, std::move(name));
  Object* o = owned.get();
  objects_.emplace(o->id(), std::move(owned));
  o->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(o);
  ++tree_version_;
  return *o;
}

void World::Register(Component* c) {
  components_.push_back(c);
  if (building_ > 0) {
    awaiting_create_.push_back(c);
  } else {
    c->created_ = true;
    Running running(*this, c);
    c->OnCreate();
  }
}

Object* World::Instantiate(std::string_view template_path, Object* parent) {
  const TemplateBuilder* build = env_.resources.Template(template_path);
  if (!build) return nullptr;
  Object* owner = parent ? nullptr : ScreenOf(running_);
  const auto slash = template_path.rfind('/');
  Object& root = CreateObject(std::string(slash == std::string_view::npos ? template_path : template_path.substr(slash + 1)), parent);
  if (owner) owner_of_[root.id()] = owner->id();
  ++building_;
  (*build)(root);
  --building_;
  if (building_ == 0) {
    // Every reference the template wired is in place before any OnCreate runs.
    std::vector<Component*> pending;
    pending.swap(awaiting_create_);
    for (Component* c : pending) {
      if (c->created_) continue;
      c->created_ = true;
      Running running(*this, c);
      c->OnCreate();
    }
  }
  if (owner && owner->destroyed()) Destroy(&root);  // made by a screen on its way out: it goes too
  return &root;
}

Object* World::OpenScreen(std::string_view template_path) {
  Running no_one(*this, nullptr);
  return Instantiate(template_path);
}

Object* World::ScreenOf(const Component* c) const {
  if (!c || !c->object_) return nullptr;
  Object* o = c->object_;
  while (o->parent()) o = o->parent();
  // A root made by a screen stands for that screen: a bullet's net is the table's, not the round's.
  const auto it = owner_of_.find(o->id());
  if (it == owner_of_.end()) return o;
  Object* screen = FindById(it->second);
  return screen ? screen : o;
}

Object* World::OwnerOf(const Object& root) const {
  const auto it = owner_of_.find(root.id());
  if (it == owner_of_.end()) return nullptr;
  Object* owner = FindById(it->second);
  return owner && !owner->destroyed() ? owner : nullptr;
}

bool World::OwnerLost(const Object& root) const {
  return owner_of_.count(root.id()) != 0 && !root.destroyed() && OwnerOf(root) == nullptr;
}

std::vector<Object*> World::CreatedBy(const Object& root) const {
  std::vector<uint64_t> ids;
  std::vector<uint64_t> frontier = {root.id()};
  while (!frontier.empty()) {
    std::vector<uint64_t> next;
    for (const auto& [made, by] : owner_of_)
      if (std::find(frontier.begin(), frontier.end(), by) != frontier.end()) next.push_back(made);
    ids.insert(ids.end(), next.begin(), next.end());
    frontier = std::move(next);
  }
  std::sort(ids.begin(), ids.end());
  std::vector<Object*> out;
  for (uint64_t id : ids)
    if (Object* o = FindById(id); o && !o->destroyed()) out.push_back(o);
  return out;
}

void World::Destroy(Object* object) {
  if (!object || object->destroy_pending_) return;
  for (Object* o : object->Descendants(true)) {
    if (o->destroy_pending_) continue;
    o->destroy_pending_ = true;
    destroy_queue_.push_back(o);
  }
}

void World::Close(Object* screen) {
  if (!screen) return;
  const std::vector<Object*> created = CreatedBy(*screen);
  Destroy(screen);
  for (Object* o : created) Destroy(o);
}

Object* World::FindById(uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

namespace {

// Appends `o` and its subtree in pre-order, leaving out subtrees lifted to a layer of their own.
void AppendTree(Object* o, bool head, std::vector<Object*>& out, std::vector<Object*>& lifted) {
  if (o->destroyed()) return;
  if (!head && o->layer != 0) {
    lifted.push_back(o);
    return;
  }
  out.push_back(o);
  for (Object* child : o->children()) AppendTree(child, false, out, lifted);
}

}  // namespace

std::vector<Object*> World::DrawOrder() const {
  // Heads: every root, then every child lifted out of its tree by a layer of its own.
  std::vector<Object*> heads = roots_;
  std::vector<Object*> out, lifted;
  for (Object* root : roots_) AppendTree(root, true, out, lifted);
  for (size_t i = 0; i < lifted.size(); ++i) {  // lifted trees may lift trees of their own
    heads.push_back(lifted[i]);
    std::vector<Object*> ignored;
    AppendTree(lifted[i], true, ignored, lifted);
  }
  std::stable_sort(heads.begin(), heads.end(), [](const Object* a, const Object* b) { return a->layer < b->layer; });
  out.clear();
  std::vector<Object*> skipped;
  for (Object* head : heads) AppendTree(head, true, out, skipped);
  return out;
}

Object* World::Find(std::string_view name) const {
  for (Object* o : DrawOrder())
    if (o->name() == name) return o;
  return nullptr;
}

Object* World::HitTest(Vec2 point) const {
  const auto order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* o = *it;
    if (!o->ActiveInHierarchy()) continue;
    const auto* button = o->Get<Button>();
    const auto* image = o->Get<Image>();
    const bool catches = (button && button->enabled) || (image && image->enabled && image->raycast_target);
    if (catches && o->ContainsPoint(point)) return o;
  }
  return nullptr;
}

Button* World::FindVisibleButton(std::string_view name) const {
  for (Object* o : DrawOrder()) {
    if (o->name() != name || !o->ActiveInHierarchy()) continue;
    auto* button = o->Get<Button>();
    if (!button || !button->enabled || !button->interactable) continue;
    const Vec3 c = o->WorldPosition();
    if (c.x < 0 || c.x > kScreenWidth || c.y < 0 || c.y > kScreenHeight) continue;
    if (HitTest({c.x, c.y}) != o) continue;  // covered by something drawn above it
    return button;
  }
  return nullptr;
}

bool World::Click(std::string_view name) {
  Button* b = FindVisibleButton(name);
  if (!b) return false;
  ObjRef keep(&b->object());
  Running running(*this, b);
  if (on_press_) on_press_();
  if (b->on_down) b->on_down();
  if (keep && b->on_up) b->on_up();
  if (keep && b->on_click) b->on_click();
  return true;
}

bool World::Press(std::string_view name) {
  Button* b = FindVisibleButton(name);
  if (!b) return false;
  ReleaseHeld();
  pressed_ = ObjRef(&b->object());
  b->pressed_ = true;
  Running running(*this, b);
  if (on_press_) on_press_();
  if (b->on_down) b->on_down();
  return true;
}

void World::ReleaseHeld() {
  Object* o = pressed_.get();
  pressed_.reset();
  if (!o) return;
  if (auto* b = o->Get<Button>()) {
    b->pressed_ = false;
    Running running(*this, b);
    if (b->on_up) b->on_up();
  }
}

void World::DispatchPointer() {
  Input& in = env_.input;
  if (in.DownPending()) {
    ReleaseHeld();
    Object* hit = HitTest(in.DownPosition());
    auto* b = hit ? hit->Get<Button>() : nullptr;
    if (b && b->interactable) {
      pressed_ = ObjRef(hit);
      b->pressed_ = true;
      Running running(*this, b);
      if (on_press_) on_press_();
      if (b->on_down) b->on_down();
    }
  }
  if (in.UpPending()) {
    Object* o = pressed_.get();
    pressed_.reset();
    if (o) {
      auto* b = o->Get<Button>();
      if (b) {
        b->pressed_ = false;
        Running running(*this, b);
        if (b->on_up) b->on_up();
        ObjRef keep(o);
        if (keep && b->interactable && o->ActiveInHierarchy() && HitTest(in.UpPosition()) == o && b->on_click) b->on_click();
      }
    }
  }
}

int World::ModalLayer() const {
  int layer = std::numeric_limits<int>::min();
  for (const Object* root : roots_)
    if (root->modal && !root->destroy_pending_ && root->active_) layer = std::max(layer, root->layer);
  for (const ObjRef& ref : modal_children_) {
    const Object* o = ref.get();
    if (o && o->modal && !o->destroy_pending_ && o->ActiveInHierarchy()) layer = std::max(layer, o->layer);
  }
  return layer;
}

void World::MakeModal(Object& child) {
  child.modal = true;
  // Gone children are dropped here, so the list stays as short as the boxes alive.
  std::erase_if(modal_children_, [](const ObjRef& ref) { return !ref.get(); });
  if (child.parent()) modal_children_.emplace_back(&child);
}

bool World::Paused(const Object& o, int modal_layer) {
  if (modal_layer == std::numeric_limits<int>::min()) return false;
  const Object* root = &o;
  while (root->parent_) root = root->parent_;
  return root->layer < modal_layer;
}

bool World::PausedBeneathModal(const Object& object) const { return Paused(object, ModalLayer()); }

Clock::View World::Current() const {
  // A component's turn comes first: a completion that clicks a button runs the button's code.
  const Object* o = running_ ? running_->object_ : acting_for_;
  return o ? ClockViewOf(*o) : Clock::View{};
}

Clock::View World::ClockViewOf(const Object& object) const {
  if (held_.empty()) return {};
  const Object* root = &object;
  while (root->parent_) root = root->parent_;
  // A root made by a screen reads that screen's clock. A screen that is gone has no entry any
  // more: what it left behind, counted as a screen of its own, has its own.
  auto it = held_.end();
  if (const auto owner = owner_of_.find(root->id()); owner != owner_of_.end()) it = held_.find(owner->second);
  if (it == held_.end()) it = held_.find(root->id());
  if (it == held_.end()) return {};
  return {it->second.seconds, it->second.last_frame == env_.clock.Frame()};
}

void World::HoldCoveredClocks(int modal_layer) {
  if (modal_layer == std::numeric_limits<int>::min()) return;
  const int64_t frame = env_.clock.Frame();
  for (const Object* root : roots_) {
    // A root made by a live screen keeps its screen's clock; the rest are screens.
    const auto owner = owner_of_.find(root->id());
    if (owner != owner_of_.end() && FindById(owner->second)) continue;
    if (!Paused(*root, modal_layer)) continue;
    env_.clock.SetViewSource(this);  // from the first covered frame on, the clock asks whose code reads it
    HeldTime& held = held_[root->id()];
    if (held.last_frame == frame) continue;
    held.last_frame = frame;
    held.seconds += env_.clock.GlobalDelta();
  }
}

void World::RunStarts() {
  const size_t count = components_.size();
  HoldCoveredClocks(ModalLayer());  // a screen opened beneath an ad starts on its held clock
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || c->started_ || !c->created_ || !c->enabled || !c->object_->ActiveInHierarchy()) continue;
    // Beneath a modal the first frame still runs: a screen opened under an ad shows its
    // values at once, not its template's until the ad is gone. Its ticks wait.
    c->started_ = true;
    Running running(*this, c);
    c->OnStart();
  }
}

void World::RunTicks() {
  // Components added during the pass wait for the next frame.
  // A modal root (a full-screen ad) pauses every screen beneath it: they wait where they were.
  const size_t count = components_.size();
  const int modal = ModalLayer();
  HoldCoveredClocks(modal);  // an ad opened earlier in this frame holds this frame too
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !c->enabled || !c->object_->ActiveInHierarchy()) continue;
    if (Paused(*c->object_, modal)) continue;
    Running running(*this, c);
    c->Tick();
  }
}

void World::RunSystems(Phase phase, double dt) {
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].first == phase) systems_[i].second->Step(*this, dt);
}

void World::AddSystem(Phase phase, FrameSystem* system) { systems_.emplace_back(phase, system); }

void World::RemoveSystem(FrameSystem* system) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](auto& p) { return p.second == system; }),
                 systems_.end());
}

void World::SendContact(Object& to, const Contact& contact) {
  for (auto& c : to.components_) {
    if (!c->created_ || !c->enabled) continue;
    Running running(*this, c.get());
    c->OnContact(contact);
  }
}

void World::FlushDestroys() {
  // Destroys requested by OnDestroy handlers join the same flush.
  while (!destroy_queue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroy_queue_);
    for (Object* o : batch)
      for (auto& c : o->components_) {
        Running running(*this, c.get());
        c->OnDestroy();
      }
    for (Object* o : batch)
      for (auto& c : o->components_) c->leaving_ = true;
    // One pass over the list, not one a leaving component.
    std::replace_if(components_.begin(), components_.end(), [](const Component* c) { return c && c->leaving_; },
                    static_cast<Component*>(nullptr));
    // Children before parents, so a parent never outlives the unlink of its children.
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) Remove(*it);
  }
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

void World::Remove(Object* o) {
  o->DetachFromParent();
  for (Object* child : o->children_) child->parent_ = nullptr;  // already queued with it
  o->children_.clear();
  ++tree_version_;
  owner_of_.erase(o->id());
  held_.erase(o->id());
  removal_epoch_ = NextEpoch();
  objects_.erase(o->id());
}

}  // namespace host
