// The order of one frame. Everything the game does happens inside one of these phases.

#include "host/input.h"
#include "host/time.h"
#include "host/world.h"

namespace host {

void World::RunFrame(double dt) {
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
  ++frames_;
}

}  // namespace host
