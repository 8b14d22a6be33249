// The order of one frame. Everything the game does happens inside one of these phases.

#include <algorithm>

#include "host/input.h"
#include "host/time.h"
#include "host/world.h"

namespace host {

void World::RunFrame(double dt) {
  NoteStepStart();                         // where everything was, to draw between steps
  env_.clock.Advance(dt);                  // time moves first: the frame sees its own delta
  HoldCoveredClocks(ModalLayer());         // screens beneath a full-screen ad: their clocks stand still
  env_.input.BeginFrame();                 // input snapshot for this frame
  RunSystems(Phase::kEvents, dt);          // SDK callbacks and other events, on the loop
  DispatchPointer();                       // button and touch events
  RunStarts();                             // first-frame set-ups
  RunTicks();                              // ticks, in creation order
  RunSystems(Phase::kTweens, dt);          // tweens, with their completion calls
  RunSystems(Phase::kContacts, dt);        // trigger contacts, after the physics step
  FlushDestroys();                         // deferred destroys, last
  env_.input.EndFrame();
  moved_ = AnyMoved();
  ++frames_;
}

void World::NoteStepStart() {
  if (!blend_steps_) return;
  for (auto& [id, o] : objects_) {
    o->step_from_ = o->position;
    o->step_from_frame_ = frames_;
  }
}

bool World::AnyMoved() const {
  if (!blend_steps_) return false;
  for (const auto& [id, o] : objects_) {
    if (o->step_from_frame_ != frames_) continue;
    if (o->position.x != o->step_from_.x || o->position.y != o->step_from_.y) return true;
  }
  return false;
}

Vec3 World::BlendedLocal(const Object& o, float blend) const {
  const Vec3 now = o.position;
  if (o.step_from_frame_ != frames_ - 1) return now;  // made during the step
  const float dx = now.x - o.step_from_.x, dy = now.y - o.step_from_.y;
  if (dx * dx + dy * dy > kSnapDistance * kSnapDistance) return now;
  return {o.step_from_.x + dx * blend, o.step_from_.y + dy * blend, now.z};
}

Vec3 World::DrawnPosition(const Object& object, float blend) const {
  if (!blend_steps_ || blend >= 1) return object.WorldPosition();
  blend = std::max(0.0f, blend);
  // As Object::WorldPosition, with every link's local place blended.
  const Vec3 local = BlendedLocal(object, blend);
  const Object* parent = object.parent();
  return parent ? object.FromParent(local, DrawnPosition(*parent, blend)) : local;
}

}  // namespace host
