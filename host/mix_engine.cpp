#include "host/mix_engine.h"

#include <algorithm>
#include <cmath>

#include <samplerate.h>

#include "host/resources.h"

namespace host {

MixEngine::MixEngine(MixSettings settings, ClipLoader loader)
    : settings_(settings),
      loader_(std::move(loader)),
      step_(static_cast<float>(1.0 / std::max(1.0, settings.fade * settings.rate))),
      trim_(static_cast<float>(settings.trim)),
      limiter_(settings.rate) {}

ClipSamples MixEngine::Load(const AudioClip& clip) {
  auto it = clips_.find(clip.path);
  if (it != clips_.end()) return it->second;
  ClipSamples samples = loader_ ? loader_(clip) : nullptr;
  if (samples && samples->empty()) samples = nullptr;
  clips_[clip.path] = samples;
  return samples;
}

void MixEngine::LimitVoices(const std::string& clip, int64_t at) {
  // Called with the lock held, before a one-shot of `clip` joins.
  auto oldest = [&](auto&& counts) {
    Sound* found = nullptr;
    int n = 0;
    for (Sound& s : sounds_) {
      if (s.voice == 0 || s.loop || !counts(s)) continue;
      ++n;
      if (!found || s.order < found->order) found = &s;
    }
    return std::make_pair(n, found);
  };
  for (;;) {
    auto [n, s] = oldest([&](const Sound& x) { return *x.clip == clip; });
    if (n < settings_.voices_per_clip || !s) break;
    LetGo(*s, at);
  }
  for (;;) {
    int live = 0;
    for (const Sound& s : sounds_) live += s.voice != 0;
    auto [n, s] = oldest([](const Sound&) { return true; });
    if (live < settings_.max_voices || !s) break;
    LetGo(*s, at);
  }
}

void MixEngine::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  ClipSamples samples = Load(clip);
  std::lock_guard lock(mutex_);
  const int64_t at = StartFrame();
  for (Sound& s : sounds_)
    if (s.voice == voice) LetGo(s, at);  // a restart: the old sound fades under the new one
  if (!samples) return;
  if (!loop) LimitVoices(clip.path, at);
  const float v = std::clamp(volume, 0.0f, 1.0f);
  // The path string lives in the clip table for as long as the engine.
  const std::string* path = &clips_.find(clip.path)->first;
  Sound s{voice, path, std::move(samples)};
  s.loop = loop;
  s.gain = s.target = v;
  s.order = ++plays_;
  s.start = at;
  // A pan set before a play is that play's; the next play is centred unless set again.
  const auto pan = pans_.find(voice);
  PanGains(pan == pans_.end() ? 0.0f : pan->second, &s.left, &s.right);
  if (pan != pans_.end()) pans_.erase(pan);
  Vary(clip, s);
  sounds_.push_back(std::move(s));
}

double MixEngine::Jitter() {
  jitter_ = jitter_ * 1664525u + 1013904223u;
  return static_cast<double>(jitter_ >> 8) / static_cast<double>(1u << 23) - 1;
}

void MixEngine::Vary(const AudioClip& clip, Sound& s) {
  const ClipPlay& p = clip.play;
  if (p.pitch_jitter > 0) s.step = std::pow(2.0, p.pitch_jitter * Jitter() / 12);
  double db = p.level_jitter > 0 ? p.level_jitter * Jitter() : 0;
  if (p.crowd_duck > 0) {
    Crowd& c = crowds_[clip.path];
    db -= 20 * std::log10(1 + p.crowd_duck * c.plays);
    c.plays += 1;
  }
  s.scale = static_cast<float>(std::pow(10.0, db / 20));
}

// Constant power: the two gains' squares sum to 2, so a centred voice keeps its level in each channel.
void MixEngine::PanGains(float pan, float* left, float* right) {
  const double angle = (std::clamp(static_cast<double>(pan), -1.0, 1.0) + 1) * M_PI / 4;
  *left = static_cast<float>(std::cos(angle) * M_SQRT2);
  *right = static_cast<float>(std::sin(angle) * M_SQRT2);
}

void MixEngine::SetPan(int voice, float pan) {
  std::lock_guard lock(mutex_);
  pans_[voice] = pan;
  for (Sound& s : sounds_)
    if (s.voice == voice) PanGains(pan, &s.left, &s.right);
}

void MixEngine::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

void MixEngine::AtGameTime(double game_seconds) {
  std::lock_guard lock(mutex_);
  play_time_ = game_seconds;
}

int64_t MixEngine::StartFrame() {
  if (play_time_ < 0) return rendered_;
  const double rate = settings_.rate;
  if (settings_.stream_is_game_time) return std::max<int64_t>(rendered_, std::llround(play_time_ * rate));
  // How far the stream is past this play's moment: the next frame the device takes is the
  // earliest that can still be heard.
  const double behind = static_cast<double>(rendered_) / rate - play_time_;
  // The need is the largest lag over a window of stream, so the plays of one burst of steps
  // (a drawn frame after a slow one) share one lead; a later window lets a lead that a stall
  // or a pause pushed up come back down.
  if (!lead_set_ || behind > need_ || static_cast<double>(rendered_ - need_since_) > settings_.lead_window * rate) {
    need_ = behind;
    need_since_ = rendered_;
  }
  const double wanted = need_ + last_block_ / rate + settings_.lead_slack;
  if (!lead_set_ || behind > lead_ || lead_ - wanted > settings_.lead_settle) {
    lead_ = wanted;
    lead_set_ = true;
    slewed_for_ = play_time_;
  } else if (play_time_ != slewed_for_ && (wanted > lead_ || lead_ - wanted > settings_.lead_give)) {
    // Once a step, so the sounds of one step still start together.
    lead_ += std::clamp(wanted - lead_, -settings_.lead_slew, settings_.lead_slew);
    slewed_for_ = play_time_;
  }
  return std::max<int64_t>(rendered_, std::llround((play_time_ + lead_) * rate));
}


void MixEngine::Stop(int voice) {
  std::lock_guard lock(mutex_);
  const int64_t at = StartFrame();
  for (Sound& s : sounds_)
    if (s.voice == voice) LetGo(s, at);
}

void MixEngine::SetVolume(int voice, float volume) {
  std::lock_guard lock(mutex_);
  for (Sound& s : sounds_)
    if (s.voice == voice) s.target = std::clamp(volume, 0.0f, 1.0f);
}

bool MixEngine::IsPlaying(int voice) const {
  std::lock_guard lock(mutex_);
  return std::any_of(sounds_.begin(), sounds_.end(), [&](const Sound& s) { return s.voice == voice; });
}

int MixEngine::Sounding() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sounds_.size());
}

void MixEngine::Pause(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

void MixEngine::Render(float* out, int frames, int channels) {
  std::lock_guard lock(mutex_);
  // A pause fades the whole mix out, then holds every sound where it is; a resume fades in.
  // The sound switch fades the same way but lets the sounds run on.
  const float master_target = paused_ ? 0.0f : 1.0f, mute_target = muted_ ? 0.0f : 1.0f;
  auto toward = [this](float from, float to) { return from < to ? std::min(to, from + step_) : std::max(to, from - step_); };
  for (int f = 0; f < frames; ++f) {
    if (master_ != master_target) master_ = toward(master_, master_target);
    if (mute_ != mute_target) mute_ = toward(mute_, mute_target);
    float left = 0, right = 0;
    const int64_t at = rendered_ + f;
    if (master_ > 0) {
      for (Sound& s : sounds_) {
        if (s.start > at) continue;  // scheduled later in this buffer, or in a later one
        if (at >= s.release) s.target = 0;
        const std::vector<float>& pcm = *s.samples;
        const double end = static_cast<double>(pcm.size());
        if (s.at >= end) {
          if (!s.loop) continue;
          s.at -= end;
        }
        if (s.gain != s.target) s.gain = toward(s.gain, s.target);
        const size_t k = static_cast<size_t>(s.at);
        float x = pcm[k];
        if (s.step != 1) {  // a varied pitch: between two samples
          const float t = static_cast<float>(s.at - static_cast<double>(k));
          x += t * ((k + 1 < pcm.size() ? pcm[k + 1] : 0.0f) - x);
        }
        s.at += s.step;
        x *= s.gain * s.scale;
        left += x * s.left;
        right += x * s.right;
      }
    }
    const float g = master_ * mute_ * trim_;
    left *= g;
    right *= g;
    limiter_.Process(left, right);
    float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
    if (channels == 1) {
      frame[0] = 0.5f * (left + right);
    } else {
      for (int c = 0; c < channels; ++c) frame[c] = c % 2 ? right : left;
    }
  }
  rendered_ += frames;
  last_block_ = frames;
  // Ended one-shots and faded-out sounds leave, and so do those let go before they began;
  // crowds thin out over a quarter second.
  std::erase_if(sounds_, [this](const Sound& s) {
    if (!s.loop && s.at >= static_cast<double>(s.samples->size())) return true;
    return s.voice == 0 && (s.release <= s.start || (s.gain <= 0 && s.release < rendered_));
  });
  const double thin = std::exp(-static_cast<double>(frames) / (0.25 * settings_.rate));
  for (auto& [path, crowd] : crowds_) crowd.plays *= thin;
}

std::vector<float> ToMono(const Pcm& pcm, int rate) {
  std::vector<float> in, out;
  if (pcm.samples.empty() || pcm.rate <= 0 || rate <= 0) return out;
  in.resize(pcm.samples.size());
  for (size_t i = 0; i < in.size(); ++i) in[i] = pcm.samples[i] / 32768.0f;
  if (pcm.rate == rate) return in;
  // A windowed-sinc converter: interpolating straight between samples would fold the
  // clips' upper harmonics back down as off-key noise.
  const double ratio = static_cast<double>(rate) / pcm.rate;
  out.resize(static_cast<size_t>(std::ceil(static_cast<double>(in.size()) * ratio)) + 1);
  SRC_DATA data{};
  data.data_in = in.data();
  data.input_frames = static_cast<long>(in.size());
  data.data_out = out.data();
  data.output_frames = static_cast<long>(out.size());
  data.src_ratio = ratio;
  if (src_simple(&data, SRC_SINC_FASTEST, 1) != 0) return {};
  out.resize(static_cast<size_t>(data.output_frames_gen));
  return out;
}

}  // namespace host
