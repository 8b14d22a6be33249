#pragma once
// Measures of rendered sound for tests: peak, RMS, K-weighted short-term loudness, and the
// energy of a steady note that lies off its harmonics.

#include <cstdint>
#include <string>
#include <vector>

namespace zedi::testing {

struct Wav {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
  std::vector<float> Channel(int c, size_t from = 0, size_t to = SIZE_MAX) const;  // frames [from, to)
};

bool ReadWav(const std::string& file, Wav* out);  // 16-bit PCM only

int FullScaleSamples(const std::vector<int16_t>& samples);  // at +32767 or -32768
double Peak(const std::vector<float>& x);
double Rms(const std::vector<float>& x);

// The loudest `window` seconds (a multiple of 10 ms, in 10 ms steps) of the sum of the
// channels, K-weighted, in LUFS; a clip shorter than the window is measured with silence after it.
double ShortTermLoudness(const std::vector<std::vector<float>>& channels, int rate, double window = 0.1);
double ShortTermLoudness(const std::vector<float>& mono, int rate, double window = 0.1);
// The same measure for every 10 ms step.
std::vector<double> LoudnessSteps(const std::vector<float>& mono, int rate, double window = 0.1);

struct Harmonics {
  double off_db;        // energy off the harmonics of f0, relative to the fundamental
  double strongest_db;  // the strongest single off-harmonic bin, relative to the fundamental's
};
// A steady stretch of a note at f0 (at least 16384 samples), Blackman-Harris windowed.
Harmonics OffHarmonic(const std::vector<float>& x, int rate, double f0);

double DcOffset(const std::vector<float>& x);  // the mean
// The share of `block`-second stretches whose peak over all channels passes `level`: with
// the limiter's knee, how often the post-mix limiter bends the sum.
double ShareOfBlocksOver(const std::vector<std::vector<float>>& channels, int rate, double level, double block = 0.1);

// K-weighted energy in 10 ms blocks, fed a stretch at a time (a long render need not be
// kept whole): each channel has its own filters, and a block holds the sum over channels.
class KBlocks {
 public:
  KBlocks(int rate, int channels);
  void Add(const float* interleaved, size_t frames);
  const std::vector<double>& blocks() const { return blocks_; }  // energy (sum of squares) per block
  int rate() const { return rate_; }

 private:
  struct Filter {
    double x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {};  // the shelf's and the high-pass's state
  };
  int rate_, channels_;
  size_t hop_, at_ = 0;  // samples a block; frames added so far
  std::vector<Filter> state_;
  std::vector<double> blocks_;
};
KBlocks KWeighted(const std::vector<std::vector<float>>& channels, int rate);

// Over whole 10 ms blocks: the loudest `window` seconds in LUFS, and the longest stretch
// (seconds) in which every `window`-second window measures below `lufs`.
double LoudestWindow(const KBlocks& k, double window);
double LongestBelow(const KBlocks& k, double window, double lufs);
double TotalEnergy(const KBlocks& k);
size_t LoudestWindowStart(const KBlocks& k, double window);  // in blocks

// How plainly `clip` is heard somewhere in `mix`: the largest normalised cross-correlation
// over every offset, 1 for an exact (scaled) copy, near 0 for an unrelated sound.
double BestMatch(const std::vector<float>& mix, const std::vector<float>& clip);

}  // namespace zedi::testing
