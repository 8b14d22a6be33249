#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>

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
      case Wave::kSquare: s = phase < v.duty ? 0.7 : -0.7; break;
      case Wave::kTriangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
      case Wave::kSaw: s = (2 * phase - 1) * 0.7; break;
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

host::Pcm Mix::Render(double peak) const {
  float loudest = 0;
  for (float s : buffer_) loudest = std::max(loudest, std::fabs(s));
  const double scale = loudest > peak ? peak / loudest : 1.0;  // only ever turn down: quiet clips stay quiet
  host::Pcm pcm;
  pcm.rate = rate_;
  pcm.samples.resize(buffer_.size());
  for (size_t i = 0; i < buffer_.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(std::lround(std::clamp(buffer_[i] * scale, -1.0, 1.0) * 32767));
  return pcm;
}

}  // namespace sound
