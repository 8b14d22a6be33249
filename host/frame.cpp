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
  for (auto& [id, o] : objects_) {
    o->step_from_ = o->WorldPosition();
    o->step_from_frame_ = frames_;
  }
}

bool World::AnyMoved() const {
  for (const auto& [id, o] : objects_) {
    if (o->step_from_frame_ != frames_) continue;
    const Vec3 now = o->WorldPosition();
    if (now.x != o->step_from_.x || now.y != o->step_from_.y) return true;
  }
  return false;
}

Vec3 World::DrawnPosition(const Object& object, float blend) const {
  const Vec3 now = object.WorldPosition();
  if (blend >= 1 || object.step_from_frame_ != frames_ - 1) return now;
  const Vec3 from = object.step_from_;
  const float dx = now.x - from.x, dy = now.y - from.y;
  if (dx * dx + dy * dy > kSnapDistance * kSnapDistance) return now;
  const float t = std::max(0.0f, blend);
  return {from.x + dx * t, from.y + dy * t, now.z};
}

}  // namespace host
