#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>

#include "content/sound/loudness.h"

namespace sound {

double Adsr::At(double t, double held) const {
  auto before_release = [this](double u) {
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return 1 - (1 - sustain) * (u / decay);
    return sustain;
  };
  if (t < held) return before_release(t);
  const double from = before_release(held), r = t - held;
  return r < release ? from * (1 - r / release) : 0;
}

namespace {

// Square, pulse and saw are built from their harmonics below the top of the hearing range
// (a naive edge would fold its upper harmonics back down as off-key fizz). The top few
// fade out over a band, so a glide that crosses a harmonic in or out does not tick.
constexpr double kFadeFrom = 15000, kFadeTo = 19000;

// Harmonic k's amplitude: a pulse of width `duty` (less its mean), or a falling saw.
std::vector<double> Partials(Wave wave, double duty, double lowest, int rate) {
  const int count = static_cast<int>(std::min(kFadeTo, rate / 2.0 - 1) / std::max(lowest, 1.0));
  std::vector<double> a(static_cast<size_t>(count) + 1, 0);
  for (int k = 1; k <= count; ++k)
    a[static_cast<size_t>(k)] = wave == Wave::kSaw ? 2 / (M_PI * k) : 4 / (M_PI * k) * std::sin(M_PI * k * duty);
  return a;
}

// One sample of the sum: a pulse's harmonics are cosines about the middle of its high part;
// a saw's are sines. Cosines of kθ come from the two before them.
double Sum(const std::vector<double>& a, Wave wave, double phase, double duty, double f) {
  const double theta = 2 * M_PI * (wave == Wave::kSaw ? phase - 0.25 : phase - duty / 2);
  const double c1 = std::cos(theta);
  double prev = 1, cur = c1, out = 0;
  for (size_t k = 1; k < a.size(); ++k) {
    const double fk = f * static_cast<double>(k);
    if (fk >= kFadeTo) break;
    const double w = fk <= kFadeFrom ? 1 : 0.5 * (1 + std::cos(M_PI * (fk - kFadeFrom) / (kFadeTo - kFadeFrom)));
    out += a[k] * w * cur;
    const double next = 2 * c1 * cur - prev;
    prev = cur;
    cur = next;
  }
  return out;
}

}  // namespace

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Mix::Mix(double seconds, int rate) : rate_(rate), buffer_(static_cast<size_t>(std::lround(seconds * rate)), 0.0f) {}

void Mix::Note(double start, double held, double f0, const Voice& v, double f1) {
  if (f1 <= 0) f1 = f0;
  const double total = held + v.env.release;
  const long first = std::lround(start * rate_);
  const long count = std::lround(total * rate_);
  // One-pole filter coefficients.
  const double lp = v.lowpass > 0 ? 1 - std::exp(-2 * M_PI * v.lowpass / rate_) : 1;
  const double hp = v.highpass > 0 ? std::exp(-2 * M_PI * v.highpass / rate_) : 0;
  double phase = 0, low = 0, hp_in = 0, hp_out = 0;
  const bool partials = v.wave == Wave::kSquare || v.wave == Wave::kSaw;
  const std::vector<double> a =
      partials ? Partials(v.wave, v.duty, std::min(f0, f1) * std::pow(2.0, -v.vibrato / 12), rate_) : std::vector<double>{};
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<long>(buffer_.size())) break;
    const double t = static_cast<double>(i) / rate_;
    // Exponential glide sounds even across octaves.
    double f = f0 * std::pow(f1 / f0, std::min(1.0, t / std::max(held, 1e-6)));
    if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato / 12 * std::sin(2 * M_PI * v.vibrato_rate * t));
    phase += f / rate_;
    phase -= std::floor(phase);
    double s = 0;
    switch (v.wave) {
      case Wave::kSine: s = std::sin(2 * M_PI * phase); break;
      case Wave::kSquare:
      case Wave::kSaw: s = 0.7 * Sum(a, v.wave, phase, v.duty, f); break;
      case Wave::kTriangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
      case Wave::kNoise:
        noise_ = noise_ * 1664525u + 1013904223u;
        s = (static_cast<int32_t>(noise_) / 2147483648.0);
        break;
    }
    low += lp * (s - low);
    s = low;
    if (v.highpass > 0) {
      hp_out = hp * (hp_out + s - hp_in);
      hp_in = s;
      s = hp_out;
    }
    buffer_[at] += static_cast<float>(s * v.gain * v.env.At(t, held));
  }
}

void Mix::Add(const Mix& other, double start, double gain) {
  const long first = std::lround(start * rate_);
  for (size_t i = 0; i < other.buffer_.size(); ++i) {
    const long at = first + static_cast<long>(i);
    if (at >= 0 && at < static_cast<long>(buffer_.size())) buffer_[at] += static_cast<float>(other.buffer_[i] * gain);
  }
}

void Mix::Fold(double seconds) {
  const size_t n = std::min(buffer_.size(), static_cast<size_t>(std::lround(seconds * rate_)));
  for (size_t i = n; i < buffer_.size(); ++i) buffer_[(i - n) % n] += buffer_[i];
  buffer_.resize(n);
}

host::Pcm Mix::Render(Master master) const {
  // A DC blocker (about 5 Hz) first: an offset only wastes headroom.
  std::vector<float> x(buffer_.size());
  const double r = std::exp(-2 * M_PI * 5 / rate_);
  double in1 = 0, out1 = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    out1 = buffer_[i] - in1 + r * out1;
    in1 = buffer_[i];
    x[i] = static_cast<float>(out1);
  }
  const double room = master.ceiling - master.knee;
  auto shape = [&](double v) {
    const double a = std::fabs(v);
    return a <= master.knee ? v : std::copysign(master.knee + room * std::tanh((a - master.knee) / room), v);
  };
  // Gain towards the target; the soft knee takes a little loudness off the peaks, so a
  // few rounds settle it.
  std::vector<float> y(x.size());
  double gain = 1;
  for (int round = 0; round < 8; ++round) {
    for (size_t i = 0; i < x.size(); ++i) y[i] = static_cast<float>(shape(x[i] * gain));
    const double miss = master.lufs - ClipLoudness(y, rate_);
    if (std::fabs(miss) < 0.05 || !std::isfinite(miss)) break;
    gain *= std::pow(10, miss / 20);
  }
  host::Pcm pcm;
  pcm.rate = rate_;
  pcm.samples.resize(y.size());
  for (size_t i = 0; i < y.size(); ++i) pcm.samples[i] = static_cast<int16_t>(std::lround(y[i] * 32767));
  return pcm;
}

}  // namespace sound
