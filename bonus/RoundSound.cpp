#include "bonus/RoundSound.h"

#include "content/sound/sound_paths.h"
#include "host/audio.h"
#include "host/env.h"
#include "host/resources.h"
#include "rules/GsData.h"

namespace {

constexpr float kRoundLevel = 0.6f;  // every source of the round, effects and loop alike

}  // namespace

void RoundSound::OnCreate() {
  for (auto& source : effects_) source = &object().Add<host::AudioSource>();
  music_ = &object().Add<host::AudioSource>();
  open_ = this;
}

void RoundSound::OnDestroy() {
  if (open_ == this) open_ = nullptr;
}

// Played by a player, the round's shots, nets and coins come several a second over the loop:
// at full level their sum rode the limiter for most of every round.
float RoundSound::Volume() const { return GsData::IsSoundOff ? 0.0f : kRoundLevel; }

void RoundSound::Play(std::string_view clip) {
  RoundSound* self = open_;
  if (!self || !self->music_) return;
  host::AudioSource* source = self->effects_[self->next_];
  self->next_ = (self->next_ + 1) % self->effects_.size();
  source->clip = self->env().resources.Clip(clip);
  source->loop = false;
  source->volume = self->Volume();
  source->Play();
}

void RoundSound::FollowPlaying(bool playing) {
  if (!music_ || playing == music_on_) return;
  music_on_ = playing;
  if (!playing) {
    music_->Stop();
    return;
  }
  music_->clip = env().resources.Clip(sound::kBonusMusic);
  music_->loop = true;
  music_->volume = Volume();
  music_->Play();
}
