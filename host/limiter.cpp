#include "host/limiter.h"

#include <algorithm>
#include <cmath>

namespace host {

Limiter::Limiter(int rate, LimiterSettings settings)
    : settings_(settings),
      length_(std::max(2, static_cast<int>(std::lround(settings.lookahead * rate)))),
      recover_(std::exp(-1.0 / std::max(1.0, settings.release * rate))),
      delay_(2 * static_cast<size_t>(length_), 0.0f),
      wanted_(static_cast<size_t>(length_), 1.0),
      smoothed_(static_cast<size_t>(length_), 1.0),
      queue_(static_cast<size_t>(length_) + 1, 0),
      sum_(length_) {}

double Limiter::Curve(double level) const {
  const double knee = settings_.knee, room = settings_.ceiling - knee;
  if (level <= knee) return level;
  return knee + room * std::tanh((level - knee) / room);
}

double Limiter::Gain(double level) {
  const size_t n = static_cast<size_t>(length_);
  const size_t slot = static_cast<size_t>(at_ % length_);
  const double want = level > settings_.knee ? Curve(level) / level : 1.0;

  // Sliding minimum of the wanted gain over the window: drop larger values from the back,
  // positions that left the window from the front.
  const size_t cap = queue_.size();
  while (tail_ > head_ && wanted_[static_cast<size_t>(queue_[static_cast<size_t>((tail_ - 1)) % cap] % length_)] >= want)
    --tail_;
  wanted_[slot] = want;
  queue_[static_cast<size_t>(tail_) % cap] = at_;
  ++tail_;
  while (queue_[static_cast<size_t>(head_) % cap] <= at_ - length_) ++head_;
  const double window_min = wanted_[static_cast<size_t>(queue_[static_cast<size_t>(head_) % cap] % length_)];

  // Down at once, back up slowly; never above what the window needs.
  envelope_ = window_min < envelope_ ? window_min : window_min + (envelope_ - window_min) * recover_;

  // A moving average over the window ramps the gain down across the look-ahead, so the
  // gain change itself does not click; it is at or below every need in the window by the
  // time the oldest sample leaves.
  sum_ += envelope_ - smoothed_[slot];
  smoothed_[slot] = envelope_;
  return sum_ / static_cast<double>(n);
}

void Limiter::Process(float& left, float& right) {
  const double level = std::max(std::fabs(static_cast<double>(left)), std::fabs(static_cast<double>(right)));
  const double gain = Gain(level);
  const size_t slot = static_cast<size_t>(at_ % length_), oldest = static_cast<size_t>((at_ + 1) % length_);
  const float l = delay_[2 * oldest], r = delay_[2 * oldest + 1];
  delay_[2 * slot] = left;
  delay_[2 * slot + 1] = right;
  ++at_;
  const float c = static_cast<float>(settings_.ceiling);  // only rounding could ever reach it
  left = std::clamp(static_cast<float>(l * gain), -c, c);
  right = std::clamp(static_cast<float>(r * gain), -c, c);
}

float Limiter::Process(float in) {
  float right = in;
  Process(in, right);
  return in;
}

}  // namespace host
