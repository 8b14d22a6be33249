#include "host/mix_engine.h"

#include <algorithm>
#include <cmath>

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
  sounds_.push_back({voice, path, std::move(samples), 0, loop, v, v, ++plays_, at});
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
  const float master_target = paused_ ? 0.0f : 1.0f;
  for (int f = 0; f < frames; ++f) {
    if (master_ != master_target) master_ = paused_ ? std::max(0.0f, master_ - step_) : std::min(1.0f, master_ + step_);
    float sum = 0;
    const int64_t frame = rendered_ + f;
    if (master_ > 0) {
      for (Sound& s : sounds_) {
        if (s.start > frame) continue;  // scheduled later in this buffer, or in a later one
        if (frame >= s.release) s.target = 0;
        const std::vector<float>& pcm = *s.samples;
        if (s.at >= pcm.size()) {
          if (!s.loop) continue;
          s.at = 0;
        }
        if (s.gain != s.target) s.gain = s.gain < s.target ? std::min(s.target, s.gain + step_) : std::max(s.target, s.gain - step_);
        sum += pcm[s.at++] * s.gain;
      }
    }
    const float limited = limiter_.Process(sum * master_ * trim_);
    for (int c = 0; c < channels; ++c) out[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] = limited;
  }
  rendered_ += frames;
  last_block_ = frames;
  // Ended one-shots and faded-out sounds leave, and so do those let go before they began.
  std::erase_if(sounds_, [this](const Sound& s) {
    if (!s.loop && s.at >= s.samples->size()) return true;
    return s.voice == 0 && (s.release <= s.start || (s.gain <= 0 && s.release < rendered_));
  });
}

std::vector<float> ToMono(const Pcm& pcm, int rate) {
  std::vector<float> out;
  if (pcm.samples.empty() || pcm.rate <= 0 || rate <= 0) return out;
  const size_t n = pcm.samples.size();
  if (pcm.rate == rate) {
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = pcm.samples[i] / 32768.0f;
    return out;
  }
  const double ratio = static_cast<double>(pcm.rate) / rate;
  out.resize(static_cast<size_t>(std::floor((n - 1) / ratio)) + 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const double x = i * ratio;
    const size_t k = static_cast<size_t>(x);
    const double t = x - static_cast<double>(k);
    const double b = k + 1 < n ? pcm.samples[k + 1] : pcm.samples[k];
    out[i] = static_cast<float>((pcm.samples[k] * (1 - t) + b * t) / 32768.0);
  }
  return out;
}

}  // namespace host
