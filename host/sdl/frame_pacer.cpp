#include "host/sdl/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host::sdl {

double FramePacer::RateFor(const PaceLimits& limits) {
  double rate = limits.refresh_hz > 0 ? limits.refresh_hz : kDefaultRefresh;
  if (limits.cap_fps > 0) rate = std::min(rate, limits.cap_fps);
  if (!limits.focused) rate = std::min(rate, kUnfocusedFps);
  return rate;
}

void FramePacer::SetRate(double fps) {
  if (fps > 0) rate_ = fps;
}

double FramePacer::AfterFrame(double now) {
  const double period = 1.0 / rate_;
  double next = deadline_ + period;
  // The first frame, or more than a frame behind (a stall, a hidden window): the chain
  // starts again from now rather than drawing the missed frames in a burst.
  if (deadline_ == 0 || now - next > period) next = now;
  deadline_ = next;
  return std::max(0.0, next - now);
}

void FramePacer::Sleep(double seconds) {
  using Clock = std::chrono::steady_clock;
  if (seconds <= 0) return;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  constexpr auto kSpin = std::chrono::microseconds(500);
  if (end - Clock::now() > kSpin) std::this_thread::sleep_until(end - kSpin);
  while (Clock::now() < end) std::this_thread::yield();
}

}  // namespace host::sdl
