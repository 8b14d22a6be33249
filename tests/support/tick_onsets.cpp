// Finds the ring's ticks in a recorded stream and prints how far apart they begin:
//   tick_onsets FILE.raw [MS_PER_BUFFER BUFFER_FRAMES]
// FILE.raw is what SDL's disk audio driver writes (16-bit stereo at 44100 Hz). With a pace
// (the driver writes a buffer of BUFFER_FRAMES every MS_PER_BUFFER ms: 11 and 512 by
// default) gaps are measured in the driver's time, which the game's clock follows, rather
// than in frames of stream.
// A tick is a sharp rise of energy in the knock's band (support::FindTickOnsets); the gaps
// between neighbouring ticks are counted by size.

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/tick_finder.h"

constexpr int kRate = 44100;

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: tick_onsets FILE.raw [MS_PER_BUFFER BUFFER_FRAMES]\n");
    return 2;
  }
  // Milliseconds of the driver's time a frame of stream takes.
  const double ms_per_frame = argc == 4 ? std::atof(argv[2]) / std::atof(argv[3]) : 1000.0 / kRate;
  if (!(ms_per_frame > 0)) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<float> left(bytes.size() / 4);
  for (size_t i = 0; i < left.size(); ++i) {
    int16_t v;
    std::memcpy(&v, &bytes[i * 4], 2);
    left[i] = v / 32768.0f;
  }
  const std::vector<double> onsets = support::FindTickOnsets(left, kRate);
  // The ring ticks on every step while it laps and on every few steps as it slows, so a
  // gap is right when it is a whole number of 1/60 s steps.
  std::map<long, int> gaps;  // tenths of a millisecond -> count
  int one_step = 0, near_one = 0, on_grid = 0, total = 0;
  double worst = 0, worst_one = 0;
  std::vector<std::string> odd;  // where the gaps off the grid begin, to listen to
  constexpr double kStep = 1000.0 / 60;
  for (size_t i = 1; i < onsets.size(); ++i) {
    const double ms = (onsets[i] - onsets[i - 1]) * ms_per_frame;
    if (ms > 250) continue;  // between spins
    ++total;
    ++gaps[std::lround(ms * 10)];
    one_step += std::fabs(ms - kStep) <= 1;
    if (std::round(ms / kStep) <= 1) ++near_one, worst_one = std::max(worst_one, std::fabs(ms - kStep));
    const double off = std::fabs(ms - kStep * std::max(1.0, std::round(ms / kStep)));
    on_grid += off <= 1;
    if (off > 1) odd.push_back(fmt::format("{:.3f} s: {:.1f} ms", onsets[i - 1] / kRate, ms));
    worst = std::max(worst, off);
  }
  fmt::print("{}\n", argc == 4 ? "at the driver's pace" : "in frames of stream");
  fmt::print("ticks {}  gaps {}  16.7 ms within 1 ms: {}  a whole number of steps within 1 ms: {} ({:.1f} %)  "
             "worst off the step grid {:.2f} ms\n",
             onsets.size(), total, one_step, on_grid, total ? 100.0 * on_grid / total : 0.0, worst);
  fmt::print("gaps nearest one step: {} of {} within 1 ms of 16.7 ms, worst {:.2f} ms off\n", one_step, near_one,
             worst_one);
  for (const auto& [tenths, count] : gaps) fmt::print("  {:6.1f} ms  {}\n", tenths / 10.0, count);
  for (const std::string& o : odd) fmt::print("off the grid at {}\n", o);
  return 0;
}
