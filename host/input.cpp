/*
 * Pointer reports wait as pending until BeginFrame turns them into flags for one frame, which
 * EndFrame clears.
 */
#include "host/input.h"

namespace host {

void Input::PointerDown(Vec2 p) {
  position_ = down_position_ = p;
  down_pending_ = true;
}

void Input::PointerUp(Vec2 p) {
  position_ = up_position_ = p;
  up_pending_ = true;
}

void Input::BeginFrame() {
  down_this_frame_ = down_pending_;
  up_this_frame_ = up_pending_;
  if (down_pending_) touching_ = true;
  // Comes last, so a tap shorter than a frame ends as not touching.
  if (up_pending_) touching_ = false;
}

void Input::EndFrame() {
  down_pending_ = up_pending_ = false;
  down_this_frame_ = up_this_frame_ = false;
}

}  // namespace host
