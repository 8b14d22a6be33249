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
  // What the code of one screen sees: its clock stands still while a full-screen ad covers it,
  // so a wait begun before the ad goes on where it was once the ad closes.
  struct View {
    double paused = 0;   // seconds the screen has spent covered, left out of Now()
    bool still = false;  // covered during this frame: Delta() is 0
  };
  // Tells the view of the code that runs now; asked only when the clock is read.
  class ViewSource {
   public:
    virtual View Current() const = 0;

   protected:
    ~ViewSource() = default;
  };

  // Seconds since start, and the duration of the current frame, as the running screen sees them.
  double Now() const { return source_ ? now_ - source_->Current().paused : now_; }
  double Delta() const { return source_ && source_->Current().still ? 0 : delta_; }
  int64_t Frame() const { return frame_; }  // frames begun since start
  // The clock of the whole world, for the services that run every screen (tweens, ad SDKs).
  double GlobalNow() const { return now_; }
  double GlobalDelta() const { return delta_; }
  // Without a source (no screen was ever covered) everyone reads the world's clock as it is.
  void SetViewSource(const ViewSource* source) { source_ = source; }
  const ViewSource* Source() const { return source_; }

  // Moves the clock by one frame. With fixed_fps > 0 the time is frame / fps exactly.
  void Advance(double dt);
  void SetFixedRate(double fps) { fixed_fps_ = fps; }
  double FixedRate() const { return fixed_fps_; }

 private:
  double now_ = 0, delta_ = 0, fixed_fps_ = 0;
  int64_t frame_ = 0;
  const ViewSource* source_ = nullptr;
};

}  // namespace host
