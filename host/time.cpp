#include "host/time.h"

namespace host {

void Clock::Advance(double dt) {
  ++frame_;
  if (fixed_fps_ > 0) {
    const double next = static_cast<double>(frame_) / fixed_fps_;
    delta_ = next - now_;
    now_ = next;
    return;
  }
  delta_ = dt < 0 ? 0 : dt;
  now_ += delta_;
}

}  // namespace host
