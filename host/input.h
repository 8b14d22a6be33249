#pragma once
// Touch input as the game sees it, in reference pixels (origin bottom-left, y up).
// The backend (window or script) reports pointer events; the frame loop turns them
// into per-frame flags and button events.

#include "host/math.h"

namespace host {

class Input {
 public:
  // Filled by the backend between frames
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p) { position_ = p; }
  void PointerUp(Vec2 p);

  // Read by controllers during a frame
  bool TouchDown() const { return down_this_frame_; }  // went down this frame
  bool TouchUp() const { return up_this_frame_; }      // went up this frame
  bool Touching() const { return touching_; }
  Vec2 TouchPosition() const { return position_; }     // device pixels == reference pixels
  Vec2 ScreenSize() const { return {kScreenWidth, kScreenHeight}; }

  // Frame loop only
  bool DownPending() const { return down_pending_; }
  bool UpPending() const { return up_pending_; }
  Vec2 DownPosition() const { return down_position_; }
  Vec2 UpPosition() const { return up_position_; }
  void BeginFrame();  // pending events become this frame's flags
  void EndFrame();

 private:
  Vec2 position_, down_position_, up_position_;
  bool touching_ = false;
  bool down_pending_ = false, up_pending_ = false;
  bool down_this_frame_ = false, up_this_frame_ = false;
};

}  // namespace host
