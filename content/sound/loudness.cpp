/*
 * Runs the samples through two filters in series, keeps a running sum of their squares, and slides
 * a window along that sum to find the highest mean square, returned in decibels.
 */
#include "content/sound/loudness.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older slots are filled first; the reverse order would overwrite the previous sample before
    // it moved down.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The ear's weighting: a +4 dB shelf above about 1.5 kHz and a 38 Hz high-pass.
Biquad Shelf(int rate) {
  const double w = 2 * M_PI * 1500 / rate, A = std::pow(10, 4.0 / 40), c = std::cos(w);
  const double alpha = std::sin(w) / std::sqrt(2.0), r = 2 * std::sqrt(A) * alpha;
  const double a0 = (A + 1) - (A - 1) * c + r;
  return {A * ((A + 1) + (A - 1) * c + r) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
          A * ((A + 1) + (A - 1) * c - r) / a0, 2 * ((A - 1) - (A + 1) * c) / a0, ((A + 1) - (A - 1) * c - r) / a0};
}

Biquad HighPass(int rate) {
  const double w = 2 * M_PI * 38 / rate, c = std::cos(w), alpha = std::sin(w), a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

}  // namespace

double ClipLoudness(const std::vector<float>& x, int rate) {
  Biquad shelf = Shelf(rate), high = HighPass(rate);
  // At 44100 Hz this gives 4410 and 441 samples, so neighbouring windows share nine tenths.
  const size_t window = static_cast<size_t>(rate / 10), hop = static_cast<size_t>(rate / 100);
  std::vector<double> prefix(x.size() + 1, 0);
  for (size_t i = 0; i < x.size(); ++i) {
    const double k = high(shelf(x[i]));
    prefix[i + 1] = prefix[i] + k * k;
  }
  double loudest = 0;
  for (size_t at = 0;; at += hop) {
    const size_t a = std::min(at, x.size()), b = std::min(at + window, x.size());
    // The divisor stays a full window for shorter clips: a steady 50 ms one reads 3 dB lower.
    loudest = std::max(loudest, (prefix[b] - prefix[a]) / static_cast<double>(window));
    if (b == x.size()) break;
  }
  // Empty or silent input has no logarithm, hence the floor.
  return loudest > 0 ? -0.691 + 10 * std::log10(loudest) : -200;
}

}  // namespace sound
