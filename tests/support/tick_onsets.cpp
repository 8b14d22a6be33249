// Finds the ring's ticks in a recorded stream and prints how far apart they begin:
//   tick_onsets FILE.raw   (what SDL's disk audio driver writes: 16-bit stereo at 44100 Hz)
// A tick is where the start of the tick clip matches the stream (normalised correlation of
// its first 4 ms over 0.9); the gaps between neighbouring ticks are counted by size.

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "host/mix_engine.h"

namespace {

constexpr int kRate = 44100;

std::vector<float> TickStart() {
  for (const sound::ClipDef& def : sound::Catalogue())
    if (def.path == std::string(sound::kRunLight)) {
      std::vector<float> x = host::ToMono(def.synthesise(), kRate);
      x.resize(std::min<size_t>(x.size(), kRate * 4 / 1000));
      return x;
    }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tick_onsets FILE.raw\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<float> left(bytes.size() / 4);
  for (size_t i = 0; i < left.size(); ++i) {
    int16_t v;
    std::memcpy(&v, &bytes[i * 4], 2);
    left[i] = v / 32768.0f;
  }
  const std::vector<float> tick = TickStart();
  if (tick.empty() || left.size() < tick.size()) return 2;
  double tick_energy = 0;
  for (float t : tick) tick_energy += static_cast<double>(t) * t;
  // Normalised correlation at every frame; a tick is a local best over 0.9, 8 ms from the last.
  const size_t n = tick.size();
  std::vector<size_t> onsets;
  double best = 0;
  size_t best_at = 0;
  for (size_t i = 0; i + n < left.size(); ++i) {
    double dot = 0, energy = 0;
    for (size_t k = 0; k < n; ++k) {
      dot += static_cast<double>(left[i + k]) * tick[k];
      energy += static_cast<double>(left[i + k]) * left[i + k];
    }
    const double c = energy > 0 ? dot / std::sqrt(energy * tick_energy) : 0;
    if (c > 0.9 && c > best) best = c, best_at = i;
    if (best > 0 && i > best_at + kRate * 8 / 1000) {
      onsets.push_back(best_at);
      best = 0;
    }
  }
  // The ring ticks on every step while it laps and on every few steps as it slows, so a
  // gap is right when it is a whole number of 1/60 s steps.
  std::map<long, int> gaps;  // tenths of a millisecond -> count
  int one_step = 0, on_grid = 0, total = 0;
  double worst = 0;
  constexpr double kStep = 1000.0 / 60;
  for (size_t i = 1; i < onsets.size(); ++i) {
    const double ms = (onsets[i] - onsets[i - 1]) * 1000.0 / kRate;
    if (ms > 250) continue;  // between spins
    ++total;
    ++gaps[std::lround(ms * 10)];
    one_step += std::fabs(ms - kStep) <= 1;
    const double off = std::fabs(ms - kStep * std::max(1.0, std::round(ms / kStep)));
    on_grid += off <= 1;
    worst = std::max(worst, off);
  }
  fmt::print("ticks {}  gaps {}  16.7 ms within 1 ms: {}  a whole number of steps within 1 ms: {} ({:.1f} %)  "
             "worst off the step grid {:.2f} ms\n",
             onsets.size(), total, one_step, on_grid, total ? 100.0 * on_grid / total : 0.0, worst);
  for (const auto& [tenths, count] : gaps) fmt::print("  {:6.1f} ms  {}\n", tenths / 10.0, count);
  return 0;
}
