#pragma once
// The world: the tree of screen objects, template instantiation, deferred destruction,
// and the frame function that runs one frame in a fixed order of phases.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/env.h"
#include "host/object.h"
#include "host/time.h"

namespace host {

class Button;

// A per-frame service run at a fixed phase of the frame (tweens, physics, ad SDKs).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Step(World& world, double dt) = 0;
};

enum class Phase { kEvents, kTweens, kContacts };

class World final : private Clock::ViewSource {
 public:
  explicit World(Env env);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Env& env() { return env_; }

  // Objects
  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A template's copy; nullptr if unknown. A root made while a component runs belongs to the
  // screen that component is part of: a bonus round, its targets and a bullet's net all belong
  // to the table that opened the round.
  Object* Instantiate(std::string_view template_path, Object* parent = nullptr);
  Object* OpenScreen(std::string_view template_path);  // a root that belongs to no one: the next screen
  void Destroy(Object* object);  // takes effect at the end of the frame; safe to repeat
  void Close(Object* screen);    // leaving a screen: destroys it and every root it created
  Object* OwnerOf(const Object& root) const;  // the live screen that created it, or nullptr
  std::vector<Object*> CreatedBy(const Object& screen) const;  // the live roots it created, in order
  bool OwnerLost(const Object& root) const;  // created by a screen that is gone: an orphan
  Object* FindById(uint64_t id) const;
  // Changes whenever an object is freed, and differs between worlds: a pointer found while
  // it had one value is still the object while it keeps it.
  uint64_t RemovalEpoch() const { return removal_epoch_; }
  Object* Find(std::string_view name) const;  // first live object with that name, draw order
  const std::vector<Object*>& Roots() const { return roots_; }
  std::vector<Object*> DrawOrder() const;  // every live object, parents before children
  size_t ObjectCount() const { return objects_.size(); }

  // Buttons, as a player finds them
  Button* FindVisibleButton(std::string_view name) const;   // active, enabled, on screen, not covered
  Object* HitTest(Vec2 point) const;  // topmost object whose button or raycast image holds the point
  bool Click(std::string_view name);  // down, up and click on a visible button; false if none
  bool Press(std::string_view name);  // touch down on a visible button (held)
  void ReleaseHeld();                 // lift a held press
  void SetPressHook(std::function<void()> hook) { on_press_ = std::move(hook); }  // as any button goes down

  // Frame
  void RunFrame(double dt);
  void AddSystem(Phase phase, FrameSystem* system);  // not owned
  void RemoveSystem(FrameSystem* system);
  int64_t FramesRun() const { return frames_; }

  // Drawing between steps, for a loop that draws more often than it steps (off until asked:
  // it costs a pass over the objects a step). Where an object is drawn `blend` of the way
  // from its place when the latest step began (0) to where that step left it (1), its
  // parents' motion included. An object made during the step, or moved further than
  // kSnapDistance by it (put somewhere, not moving), is drawn where it is.
  static constexpr float kSnapDistance = 64;
  void BlendSteps(bool on) { blend_steps_ = on; }
  Vec3 DrawnPosition(const Object& object, float blend) const;
  bool MovedInLastStep() const { return moved_; }  // some object moved in the latest step (while blending)

  // Physics: hand a trigger contact to every component of `to`.
  void SendContact(Object& to, const Contact& contact);

  // True while a modal object (a full-screen ad, or a screen's own message box) covers the
  // screen this object belongs to: its ticks, tweens and contacts wait, to go on where they were
  // once it closes. First-frame set-ups still run, so a screen opened beneath an ad shows its
  // real values from the start.
  bool PausedBeneathModal(const Object& object) const;
  // Makes a child with a layer of its own modal, as a root's `modal` does: while it is active
  // in the hierarchy, every root of a lower layer waits, its own screen too. A box that holds
  // its screen while it asks; its buttons still answer.
  void MakeModal(Object& child);

  // The clock as the screen of `object` sees it: the world's time less what that screen spent
  // beneath a full-screen ad. The code of a component sees its own screen's view of
  // env().clock; a service that calls back into a screen outside a component's turn (a tween's
  // completion) names that screen with ScreenTime for the length of the call.
  Clock::View ClockViewOf(const Object& object) const;
  class ScreenTime {
   public:
    ScreenTime(World& world, const Object* object);
    ~ScreenTime();
    ScreenTime(const ScreenTime&) = delete;
    ScreenTime& operator=(const ScreenTime&) = delete;

   private:
    World& world_;
    const Object* saved_;
  };

 private:
  friend class Object;
  std::function<void()> on_press_;
  void Register(Component* c);
  void CreateComponents(const std::vector<Object*>& objects);
  void DispatchPointer();
  void RunStarts();
  void RunTicks();
  static bool Paused(const Object& o, int modal_layer);  // its root lies beneath a modal root
  int ModalLayer() const;                                   // the highest live modal layer, or INT_MIN
  void HoldCoveredClocks(int modal_layer);  // this frame's time does not count for covered screens
  Clock::View Current() const override;     // the view of the code that runs now
  void RunSystems(Phase phase, double dt);
  void FlushDestroys();
  void NoteStepStart();  // every object's local place as the step begins
  bool AnyMoved() const;
  Vec3 BlendedLocal(const Object& o, float blend) const;
  void Remove(Object* o);
  Object* ScreenOf(const Component* c) const;  // the root of the component's object
  class Running;  // marks the component whose code runs, for Instantiate


  Env env_;
  std::unordered_map<uint64_t, std::unique_ptr<Object>> objects_;
  uint64_t removal_epoch_;
  std::vector<Object*> roots_;
  std::vector<Component*> components_;  // creation order; nulls are compacted after destroys
  std::vector<std::pair<Phase, FrameSystem*>> systems_;
  std::vector<Object*> destroy_queue_;
  uint64_t next_id_ = 1;
  int building_ = 0;  // > 0 while a template is being built: OnCreate waits for the end
  std::vector<Component*> awaiting_create_;
  ObjRef pressed_;
  const Component* running_ = nullptr;  // whose set-up, tick, click or contact runs now
  const Object* acting_for_ = nullptr;  // set by ScreenTime: a service calls into that screen
  std::unordered_map<uint64_t, uint64_t> owner_of_;  // root id -> id of the root that created it
  int64_t frames_ = 0;
  bool moved_ = false;
  bool blend_steps_ = false;
  struct HeldTime {
    double seconds = 0;      // total time the screen spent covered
    int64_t last_frame = -1;  // the clock frame last counted: it is counted once
  };
  std::unordered_map<uint64_t, HeldTime> held_;  // screen root id -> its covered time; empty until an ad shows
  std::vector<ObjRef> modal_children_;           // children made modal, while they live
  uint64_t tree_version_ = 1;  // bumped by every change of activity or parenthood
};

}  // namespace host
