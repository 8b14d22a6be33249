#pragma once
// Keeps a window loop at or below a frame rate whether or not presenting waits for the
// display: after each frame it says how long to sleep until the next one is due. The
// schedule is a chain of deadlines one period apart, so the average rate holds even when
// single frames run long; a stall of more than a frame restarts the chain instead of
// drawing a burst to catch up. Times are seconds on any steady clock.

namespace host::sdl {

struct PaceLimits {
  double refresh_hz = 0;     // the display's rate; 0 when unknown (60 is used)
  double cap_fps = 0;        // the player's cap (--fps); 0 = none
  bool focused = true;       // unfocused windows run at most kUnfocusedFps
};

class FramePacer {
 public:
  static constexpr double kDefaultRefresh = 60;
  static constexpr double kUnfocusedFps = 30;

  // Frames per second allowed under the limits: the lowest of refresh, cap and focus.
  static double RateFor(const PaceLimits& limits);

  void SetRate(double fps);  // takes effect from the next frame
  double Rate() const { return rate_; }

  // Called once a frame after presenting, with the time now; returns the seconds to wait
  // before the next frame begins (0 when it is already due).
  double AfterFrame(double now);

  // Sleeps `seconds` with sub-millisecond accuracy: a plain sleep for most of it, then
  // short yields, since a thread sleep alone may overshoot by a scheduler tick.
  static void Sleep(double seconds);

 private:
  double rate_ = kDefaultRefresh;
  double deadline_ = 0;  // when the next frame is due to begin; 0 before the first frame
};

}  // namespace host::sdl
