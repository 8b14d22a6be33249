/*
 * Decodes 16-bit PCM WAV data and measures sound: level, loudness, spectrum and likeness to a
 * clip. For loudness, samples pass a shelf and then a high-pass, their squares gather in 10 ms
 * blocks, and sliding sums of blocks become mean squares and then LUFS. The vector functions
 * filter whole channels at once, while KBlocks keeps its filter state between Add calls so that a
 * long signal can come in pieces. The spectrum and matching functions share one in-place transform
 * that needs a power-of-two length.
 */
#include "tests/support/audio_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>

namespace zedi::testing {
namespace {

// Little-endian: the bytes 44 AC 00 00 (hex) give 44100. The step through unsigned char keeps a
// byte above 127 from being sign-extended over the higher ones.
uint32_t U32(const char* p) {
  return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) | static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
uint16_t U16(const char* p) {
  return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

// A biquad in direct form I.
struct Biquad {
  // Coefficients are already divided by a0, so a0 is not stored; a1 and a2 are subtracted.
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must move first: x2 takes the old x1 before x1 is overwritten, and likewise
    // for y.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// K-weighting at any rate: the +4 dB high shelf about 1.5 kHz and the 38 Hz high-pass.
// Returns the weighted energy of each 10 ms block.
std::vector<double> KWeightedBlocks(const std::vector<float>& x, int rate) {
  const double pi = 3.14159265358979323846;
  // A is the square root of the shelf's linear gain: 10^(4/40) is about 1.259, and its square,
  // 1.585, is +4 dB. The shelf's Q is 1/sqrt(2).
  double w = 2 * pi * 1500 / rate, A = std::pow(10, 4.0 / 40), alpha = std::sin(w) / (2 / std::sqrt(2.0)), c = std::cos(w);
  double a0 = (A + 1) - (A - 1) * c + 2 * std::sqrt(A) * alpha;
  Biquad shelf{A * ((A + 1) + (A - 1) * c + 2 * std::sqrt(A) * alpha) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
               A * ((A + 1) + (A - 1) * c - 2 * std::sqrt(A) * alpha) / a0, 2 * ((A - 1) - (A + 1) * c) / a0,
               ((A + 1) - (A - 1) * c - 2 * std::sqrt(A) * alpha) / a0};
  // The variables are reused for the high-pass (Q 0.5), so the shelf must be complete by now, and
  // w must be set before c and alpha.
  w = 2 * pi * 38 / rate, c = std::cos(w), alpha = std::sin(w) / (2 * 0.5), a0 = 1 + alpha;
  Biquad high{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  // Samples a block, rounded down: 441 at 44100, 110 at 11025. The rate must be at least 100.
  const size_t hop = static_cast<size_t>(rate / 100);
  // Rounds up so that a partial tail gets its own block: 1000 samples at 44100 make 3 blocks, the
  // last with 118 samples.
  std::vector<double> blocks((x.size() + hop - 1) / hop, 0);
  for (size_t i = 0; i < x.size(); ++i) {
    const double k = high(shelf(x[i]));
    blocks[i / hop] += k * k;
  }
  return blocks;
}

// Silence has no logarithm, so it reads as a floor of -200. A mean square of 0.01 gives -20.691.
double Lufs(double mean_square) { return mean_square > 0 ? -0.691 + 10 * std::log10(mean_square) : -200; }

// Mean square of each window (a whole number of 10 ms blocks), in 10 ms steps, summed
// over channels; silence pads what is shorter than one window.
std::vector<double> WindowPowers(const std::vector<std::vector<float>>& channels, int rate, double window) {
  // Rounded, not truncated, because 0.29 * 100 comes out just under 29 in floating point. A window
  // is at least one block.
  const size_t blocks = std::max<size_t>(1, static_cast<size_t>(std::lround(window * 100)));
  const double n = static_cast<double>(blocks) * (rate / 100);
  std::vector<double> power;
  for (const auto& ch : channels) {
    const std::vector<double> k = KWeightedBlocks(ch, rate);
    // With 25 blocks and a window of 10 there are 16 positions. A channel no longer than the
    // window gets a single one, still divided by the full n, which is what pads it with silence.
    const size_t steps = k.size() <= blocks ? 1 : k.size() - blocks + 1;
    // Only ever grows, so a longer channel adds positions without losing the sums of earlier
    // channels.
    power.resize(std::max(power.size(), steps), 0);
    double sum = 0;
    for (size_t b = 0; b < std::min(blocks, k.size()); ++b) sum += k[b];
    for (size_t s = 0; s < steps; ++s) {
      // Slides the window by one block: add the one that enters, drop the one that leaves.
      if (s > 0) sum += k[s + blocks - 1] - k[s - 1];
      // Repeated subtraction can leave a tiny negative sum after a loud passage, hence the clamp.
      power[s] += std::max(0.0, sum) / n;
    }
  }
  return power;
}

// Radix-2 transform in place. The length must be a power of two, and the result is not scaled, so
// a caller that goes there and back divides by n.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the input in bit-reversed order. j counts upwards from the top bit, so for n = 8, i = 1
  // pairs with j = 4 and i = 3 with j = 6; swapping only when i < j keeps a pair from being
  // swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * 3.14159265358979323846 / static_cast<double>(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      // Restarted for each group, so rounding from the repeated multiplication does not carry into
      // the next one.
      std::complex<double> w(1);
      for (size_t j = 0; j < len / 2; ++j) {
        const auto u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

}  // namespace

std::vector<float> Wav::Channel(int c, size_t from, size_t to) const {
  // A range past the end is cut, and an empty or reversed one gives an empty result. c must be
  // below channels. Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
  to = std::min(to, frames());
  std::vector<float> out(to > from ? to - from : 0);
  for (size_t f = from; f < to; ++f)
    out[f - from] = samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
  return out;
}

bool ReadWav(const std::string& file, Wav* out) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened yields no bytes and is rejected here as well.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) return false;
  size_t at = 12;
  bool format = false;
  while (at + 8 <= bytes.size()) {
    const char* chunk = bytes.data() + at;
    const size_t size = U32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
      // Offsets count the 8-byte chunk header: the bit depth is at 14 in the body, so at 22 here.
      // On a false return, out may already hold a new channel count and rate.
      if (U16(chunk + 8) != 1 || U16(chunk + 22) != 16) return false;
      out->channels = U16(chunk + 10);
      out->rate = static_cast<int>(U32(chunk + 12));
      format = true;
    } else if (!std::memcmp(chunk, "data", 4)) {
      if (!format) return false;
      // A size larger than what is left of the file is cut to it, and an odd last byte is dropped.
      // The copy takes bytes as they lie, so it relies on a little-endian host.
      const size_t n = std::min(size, bytes.size() - at - 8) / 2;
      out->samples.resize(n);
      std::memcpy(out->samples.data(), chunk + 8, n * 2);
      return out->channels > 0;
    }
    // Chunks are padded to an even length: a body of 5 bytes advances by 14.
    at += 8 + size + (size & 1);
  }
  return false;
}

int FullScaleSamples(const std::vector<int16_t>& samples) {
  return static_cast<int>(std::count_if(samples.begin(), samples.end(), [](int16_t s) { return s >= 32767 || s <= -32768; }));
}

double Peak(const std::vector<float>& x) {
  double p = 0;
  for (float s : x) p = std::max(p, std::fabs(static_cast<double>(s)));
  return p;
}

double Rms(const std::vector<float>& x) {
  double e = 0;
  for (float s : x) e += static_cast<double>(s) * s;
  return x.empty() ? 0 : std::sqrt(e / static_cast<double>(x.size()));
}

double DcOffset(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += s;
  return x.empty() ? 0 : sum / static_cast<double>(x.size());
}

double ShortTermLoudness(const std::vector<std::vector<float>>& channels, int rate, double window) {
  const std::vector<double> p = WindowPowers(channels, rate, window);
  // Needs at least one channel. Even an empty channel contributes one position, so there is then a
  // maximum to take.
  return Lufs(*std::max_element(p.begin(), p.end()));
}

double ShortTermLoudness(const std::vector<float>& mono, int rate, double window) {
  return ShortTermLoudness(std::vector<std::vector<float>>{mono}, rate, window);
}

std::vector<double> LoudnessSteps(const std::vector<float>& mono, int rate, double window) {
  // Entry i is the window that starts at block i.
  std::vector<double> out = WindowPowers({mono}, rate, window);
  for (double& p : out) p = Lufs(p);
  return out;
}

Harmonics OffHarmonic(const std::vector<float>& x, int rate, double f0) {
  const size_t n = 16384;
  std::vector<std::complex<double>> a(n);
  const double pi = 3.14159265358979323846;
  // Only the first 16384 samples count; a shorter input leaves zeros behind it.
  for (size_t i = 0; i < n && i < x.size(); ++i) {
    const double t = 2 * pi * static_cast<double>(i) / (n - 1);
    // The very low side lobes of this window keep a strong harmonic from leaking into the bins
    // counted as off.
    const double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    a[i] = x[i] * w;
  }
  Fft(a);
  const double bin = static_cast<double>(rate) / n;
  const double band = 6 * bin;  // the window's main lobe, with room
  double fundamental = 0, off = 0, fundamental_peak = 0, off_peak = 0;
  // Starts above 20 Hz, which leaves out DC: at 44100 a bin is about 2.69 Hz, so k starts at 8.
  // The upper half only mirrors the lower for real input.
  for (size_t k = static_cast<size_t>(20 / bin) + 1; k < n / 2; ++k) {
    const double f = static_cast<double>(k) * bin, p = std::norm(a[k]);
    // The nearest harmonic, with 0 ruled out so that sound far below f0 counts as off. With f0 =
    // 440 at 44100 the band is about 16 Hz: 890 belongs to harmonic 2, 900 is off. Higher
    // harmonics enter neither sum. f0 must exceed two bands for gaps to remain.
    const double h = std::round(f / f0);
    const bool on = h >= 1 && std::fabs(f - h * f0) <= band;
    if (on && h == 1) {
      fundamental += p;
      fundamental_peak = std::max(fundamental_peak, p);
    } else if (!on) {
      off += p;
      off_peak = std::max(off_peak, p);
    }
  }
  auto db = [](double r) { return r > 0 ? 10 * std::log10(r) : -300; };
  return {db(off / fundamental), db(off_peak / fundamental_peak)};
}

double BestMatch(const std::vector<float>& mix, const std::vector<float>& clip) {
  if (clip.empty() || mix.size() < clip.size()) return 0;
  const size_t m = clip.size();
  // For a clip of 1000 samples n is 4096 and step 3097. Offsets from 0 to n - m are those where
  // the circular correlation does not wrap round.
  size_t n = 1;
  while (n < 4 * m) n <<= 1;
  const size_t step = n - m + 1;  // offsets covered by one block (overlap-save)
  std::vector<std::complex<double>> c(n);
  double clip_energy = 0;
  for (size_t j = 0; j < m; ++j) {
    c[j] = clip[j];
    clip_energy += static_cast<double>(clip[j]) * clip[j];
  }
  Fft(c);
  // Running energy of the mix, so the energy under any offset is one subtraction.
  std::vector<double> prefix(mix.size() + 1, 0);
  for (size_t i = 0; i < mix.size(); ++i) prefix[i + 1] = prefix[i] + static_cast<double>(mix[i]) * mix[i];
  double best = 0;
  std::vector<std::complex<double>> a(n);
  for (size_t start = 0; start + m <= mix.size(); start += step) {
    for (size_t i = 0; i < n; ++i) a[i] = start + i < mix.size() ? mix[start + i] : 0.0f;
    Fft(a);
    // Correlation is convolution with the clip reversed: multiply by its conjugate, and the
    // inverse transform is the forward one of the conjugate.
    for (size_t i = 0; i < n; ++i) {
      const double re = a[i].real() * c[i].real() + a[i].imag() * c[i].imag();
      const double im = a[i].imag() * c[i].real() - a[i].real() * c[i].imag();
      a[i] = {re, -im};
    }
    Fft(a);
    for (size_t k = 0; k < step && start + k + m <= mix.size(); ++k) {
      const double window = prefix[start + k + m] - prefix[start + k];
      // In near silence rounding noise divided by a tiny energy could look like a match.
      if (window <= 1e-9) continue;
      // Division by n undoes the unscaled transforms, and the root of both energies removes the
      // effect of gain. An inverted copy correlates negatively and so never raises the result.
      best = std::max(best, a[k].real() / static_cast<double>(n) / std::sqrt(clip_energy * window));
    }
  }
  return best;
}

KBlocks::KBlocks(int rate, int channels)
    : rate_(rate), channels_(channels), hop_(static_cast<size_t>(rate / 100)), state_(static_cast<size_t>(channels)) {}

void KBlocks::Add(const float* x, size_t frames) {
  // The same filters as KWeightedBlocks, one state a channel.
  const double pi = 3.14159265358979323846;
  // Recomputed from the rate on each call; only the delay values in state_ persist. Cutting the
  // signal into different stretches therefore changes nothing beyond rounding.
  double w = 2 * pi * 1500 / rate_, A = std::pow(10, 4.0 / 40), alpha = std::sin(w) / (2 / std::sqrt(2.0)), c = std::cos(w);
  double a0 = (A + 1) - (A - 1) * c + 2 * std::sqrt(A) * alpha;
  const double s[5] = {A * ((A + 1) + (A - 1) * c + 2 * std::sqrt(A) * alpha) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
                       A * ((A + 1) + (A - 1) * c - 2 * std::sqrt(A) * alpha) / a0, 2 * ((A - 1) - (A + 1) * c) / a0,
                       ((A + 1) - (A - 1) * c - 2 * std::sqrt(A) * alpha) / a0};
  w = 2 * pi * 38 / rate_, c = std::cos(w), alpha = std::sin(w) / (2 * 0.5), a0 = 1 + alpha;
  const double h[5] = {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  // Keeps a block left partly filled by the last call. With 400 frames already in and 100 more at
  // a hop of 441, 41 finish block 0 and 59 begin block 1.
  blocks_.resize((at_ + frames + hop_ - 1) / hop_, 0);
  for (int ch = 0; ch < channels_; ++ch) {
    Filter& f = state_[static_cast<size_t>(ch)];
    for (size_t i = 0; i < frames; ++i) {
      const double in = x[i * static_cast<size_t>(channels_) + static_cast<size_t>(ch)];
      // Index 0 is the shelf's state and 1 the high-pass's, whose input is the shelf's output y.
      const double y = s[0] * in + s[1] * f.x1[0] + s[2] * f.x2[0] - s[3] * f.y1[0] - s[4] * f.y2[0];
      f.x2[0] = f.x1[0], f.x1[0] = in, f.y2[0] = f.y1[0], f.y1[0] = y;
      const double k = h[0] * y + h[1] * f.x1[1] + h[2] * f.x2[1] - h[3] * f.y1[1] - h[4] * f.y2[1];
      f.x2[1] = f.x1[1], f.x1[1] = y, f.y2[1] = f.y1[1], f.y1[1] = k;
      blocks_[(at_ + i) / hop_] += k * k;
    }
  }
  // Moves only after the channel loop, since each channel must count from the same first frame.
  at_ += frames;
}

// The first channel sets the length, so the others must be at least as long.
KBlocks KWeighted(const std::vector<std::vector<float>>& channels, int rate) {
  KBlocks k(rate, static_cast<int>(channels.size()));
  const size_t n = channels.empty() ? 0 : channels[0].size();
  std::vector<float> interleaved(n * channels.size());
  for (size_t i = 0; i < n; ++i)
    for (size_t c = 0; c < channels.size(); ++c) interleaved[i * channels.size() + c] = channels[c][i];
  k.Add(interleaved.data(), n);
  return k;
}

namespace {

// Mean square of each `window` of whole blocks, in block steps.
std::vector<double> BlockWindows(const KBlocks& k, double window) {
  const std::vector<double>& b = k.blocks();
  const size_t w = std::max<size_t>(1, static_cast<size_t>(std::lround(window * 100)));
  const double n = static_cast<double>(w) * (k.rate() / 100);
  std::vector<double> out;
  // Unlike WindowPowers, a signal shorter than the window is not padded and gives no windows,
  // which callers must handle.
  if (b.size() < w) return out;
  double sum = 0;
  for (size_t i = 0; i < w; ++i) sum += b[i];
  out.push_back(sum / n);
  for (size_t i = w; i < b.size(); ++i) {
    sum += b[i] - b[i - w];
    out.push_back(std::max(0.0, sum) / n);
  }
  return out;
}

}  // namespace

double LoudestWindow(const KBlocks& k, double window) {
  const std::vector<double> p = BlockWindows(k, window);
  return p.empty() ? -200 : Lufs(*std::max_element(p.begin(), p.end()));
}

size_t LoudestWindowStart(const KBlocks& k, double window) {
  const std::vector<double> p = BlockWindows(k, window);
  // The earliest window wins a tie. 0 also comes back when there is no window at all.
  return p.empty() ? 0 : static_cast<size_t>(std::max_element(p.begin(), p.end()) - p.begin());
}

double LongestBelow(const KBlocks& k, double window, double lufs) {
  const std::vector<double> p = BlockWindows(k, window);
  // A run of r quiet windows covers r - 1 blocks plus one window.
  size_t run = 0, longest = 0;
  for (double x : p) {
    run = Lufs(x) < lufs ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  // With 10-block windows, a run of 5 covers 4 + 10 blocks, or 0.14 s.
  return longest ? (static_cast<double>(longest - 1) + std::lround(window * 100)) / 100 : 0;
}

double TotalEnergy(const KBlocks& k) {
  double sum = 0;
  for (double b : k.blocks()) sum += b;
  return sum;
}

double ShareOfBlocksOver(const std::vector<std::vector<float>>& channels, int rate, double level, double block) {
  const size_t length = static_cast<size_t>(block * rate);
  if (channels.empty() || length == 0) return 0;
  size_t blocks = 0, over = 0;
  // Whole stretches of the first channel only: 10000 samples at a length of 4410 make 2, and the
  // last 1180 are ignored. A shorter channel counts as silent past its end.
  for (size_t at = 0; at + length <= channels[0].size(); at += length, ++blocks) {
    double peak = 0;
    for (const auto& x : channels)
      for (size_t i = at; i < at + length && i < x.size(); ++i) peak = std::max(peak, static_cast<double>(std::fabs(x[i])));
    over += peak > level;
  }
  return blocks ? static_cast<double>(over) / static_cast<double>(blocks) : 0;
}

}  // namespace zedi::testing
