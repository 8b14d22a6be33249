#include "bonus/RoundSound.h"

#include <algorithm>

#include "content/sound/sound_paths.h"
#include "host/audio.h"
#include "host/env.h"
#include "host/resources.h"
#include "host/time.h"
#include "rules/GsData.h"

namespace {

constexpr float kRoundLevel = 0.6f;  // every source of the round, effects and loop alike

}  // namespace

void RoundSound::OnCreate() {
  for (auto& source : effects_) source = &object().Add<host::AudioSource>();
  music_ = &object().Add<host::AudioSource>();
  open_ = this;
  volume_ = Volume();
}

void RoundSound::OnDestroy() {
  if (open_ == this) open_ = nullptr;
}

// Played by a player, the round's shots, nets and coins come several a second over the loop:
// at full level their sum rode the limiter for most of every round.
float RoundSound::Volume() const { return GsData::IsSoundOff ? 0.0f : kRoundLevel; }

void RoundSound::Play(std::string_view clip, float x, double delay) {
  RoundSound* self = open_;
  if (!self || !self->music_) return;
  // Constant-power pan across most of the field: an effect at the very edge keeps a little of the other side.
  const float pan = 0.8f * std::clamp((x - kCentreX) / kCentreX, -1.0f, 1.0f);
  if (delay > 0) {
    self->waiting_.push_back({std::string(clip), pan, self->env().clock.Now() + delay});
    return;
  }
  self->PlayNow(clip, pan);
}

void RoundSound::PlayNow(std::string_view clip, float pan) {
  host::AudioSource* source = effects_[next_];
  next_ = (next_ + 1) % effects_.size();
  source->clip = env().resources.Clip(clip);
  source->loop = false;
  source->volume = Volume();
  source->pan = pan;
  source->Play();
}

void RoundSound::Tick() {
  const double now = env().clock.Now();
  for (size_t i = 0; i < waiting_.size();) {
    if (waiting_[i].at > now) {
      ++i;
      continue;
    }
    const Waiting w = std::move(waiting_[i]);
    waiting_.erase(waiting_.begin() + static_cast<long>(i));
    PlayNow(w.clip, w.pan);
  }
}

void RoundSound::FollowSwitch() {
  const float v = Volume();
  if (v == volume_) return;
  volume_ = v;
  for (host::AudioSource* source : effects_) source->SetVolume(v);
  music_->SetVolume(v);
}

void RoundSound::FollowPlaying(bool playing) {
  if (!music_ || playing == music_on_) return;
  music_on_ = playing;
  if (!playing) {
    music_->Stop();
    return;
  }
  // A clock caught after the time ran out plays on: its score comes at the next end.
  std::erase_if(waiting_, [](const Waiting& w) { return w.clip == sound::kRoundResult; });
  music_->clip = env().resources.Clip(sound::kBonusMusic);
  music_->loop = true;
  music_->volume = Volume();
  music_->Play();
}
