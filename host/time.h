#pragma once
// The world's clock. Controllers read it through Env; only the frame loop moves it.
// Virtual time is an exact function of the frame count at a fixed rate, so waits fire
// on the same frame however long the run; real time accumulates measured deltas.

#include <cstdint>

namespace host {

// A timed wait is over once `now` is strictly later than `since` + `delay`. The clock moves
// in frame steps; the small margin keeps a wait that ends exactly on a frame from firing a
// frame early through rounding, so "strictly later" means the frame after the boundary.
inline bool DelayPassed(double now, double since, double delay) { return now - since > delay + 1e-9; }

class Clock {
 public:
  double Now() const { return now_; }       // seconds since start
  double Delta() const { return delta_; }   // duration of the current frame, seconds
  int64_t Frame() const { return frame_; }  // frames begun since start

  // Moves the clock by one frame. With fixed_fps > 0 the time is frame / fps exactly.
  void Advance(double dt);
  void SetFixedRate(double fps) { fixed_fps_ = fps; }
  double FixedRate() const { return fixed_fps_; }

 private:
  double now_ = 0, delta_ = 0, fixed_fps_ = 0;
  int64_t frame_ = 0;
};

}  // namespace host
