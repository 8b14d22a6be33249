#include "tests/support/tick_finder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace support {
namespace {

// A second-order section (Butterworth high- or low-pass, direct form I).
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad Make(double hz, int rate, bool high) {
    const double w = 2 * M_PI * hz / rate, c = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0), a0 = 1 + alpha;
    const double b = high ? (1 + c) / 2 : (1 - c) / 2;
    return {b / a0, (high ? -2 * b : 2 * b) / a0, b / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

std::vector<double> FindTickOnsets(const std::vector<float>& mono, int rate, const TickFinderSettings& s) {
  // Energy in the body's band, summed so that any stretch's mean is two look-ups.
  Biquad high = Biquad::Make(s.low_hz, rate, true), low = Biquad::Make(s.high_hz, rate, false);
  std::vector<double> sum(mono.size() + 1, 0);
  for (size_t i = 0; i < mono.size(); ++i) {
    const double y = low(high(mono[i]));
    sum[i + 1] = sum[i] + y * y;
  }
  const auto w = static_cast<ptrdiff_t>(std::lround(s.window * rate));
  const auto quiet = static_cast<ptrdiff_t>(std::lround(s.quiet * rate));
  const auto gap = static_cast<ptrdiff_t>(std::lround(s.gap * rate));
  const auto look = static_cast<ptrdiff_t>(std::lround(0.003 * rate));  // the body peaks within it
  const auto length = static_cast<ptrdiff_t>(std::lround(s.length * rate));
  const auto n = static_cast<ptrdiff_t>(mono.size());
  // Mean energy of the window ending at frame i, and of the quiet stretch before that window.
  auto env = [&](ptrdiff_t i) { return (sum[i + 1] - sum[i + 1 - w]) / static_cast<double>(w); };
  auto before = [&](ptrdiff_t i) { return (sum[i + 1 - w] - sum[i + 1 - w - quiet]) / static_cast<double>(quiet); };
  const double floor = std::pow(10.0, s.floor_db / 10);

  std::vector<double> onsets;
  auto mean = [&](ptrdiff_t from, ptrdiff_t to) { return (sum[to] - sum[from]) / static_cast<double>(to - from); };
  for (ptrdiff_t i = w + quiet; i + look + length + quiet < n; ++i) {  // room for the checks after it
    const double e = env(i);
    if (e < floor * 0.01 || e < s.rise * before(i)) continue;
    // A rise: its peak within the body's first milliseconds, and where it first reached a
    // fifth of that peak is the onset (the same point of every play, whatever its level).
    ptrdiff_t peak_at = i;
    for (ptrdiff_t k = i; k < i + look; ++k)
      if (env(k) > env(peak_at)) peak_at = k;
    const double peak = env(peak_at);
    ptrdiff_t j = std::max(i - w, w + quiet);
    while (j < peak_at && env(j) < peak / 5) ++j;
    const double after = mean(j + length, j + length + quiet / 2);
    if (peak < floor || peak < s.rise * before(j) || peak < s.rise * after) {
      i = peak_at;  // a swell of some other sound, a longer note, or a tick's own tail
      continue;
    }
    const double e0 = env(j - 1), e1 = env(j);
    const double frac = e1 > e0 ? std::clamp((peak / 5 - e0) / (e1 - e0), 0.0, 1.0) : 1.0;
    onsets.push_back(static_cast<double>(j - 1) + frac);
    i = j + gap;
  }
  return onsets;
}

}  // namespace support
