#include "host/fixed_step.h"

#include <algorithm>
#include <cmath>

namespace host {

int FixedStep::Add(double elapsed) {
  if (!(elapsed > 0)) return 0;  // also NaN
  if (elapsed > kMaxFrame) {
    dropped_ += elapsed - kMaxFrame;
    elapsed = kMaxFrame;
  }
  carried_ += elapsed;
  // The margin keeps a frame of exactly 1/60 s (or 144 frames of 1/144 s) from falling a
  // rounding error short of its step.
  const double due = std::floor(carried_ / step_ + 1e-6);
  carried_ = std::max(0.0, carried_ - due * step_);
  return static_cast<int>(due);
}

}  // namespace host
