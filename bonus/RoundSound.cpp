#include "bonus/RoundSound.h"

#include "content/sound/sound_paths.h"
#include "host/audio.h"
#include "host/env.h"
#include "host/resources.h"
#include "rules/GsData.h"

void RoundSound::OnCreate() {
  for (auto& source : effects_) source = &object().Add<host::AudioSource>();
  music_ = &object().Add<host::AudioSource>();
  open_ = this;
  volume_ = Volume();
}

void RoundSound::OnDestroy() {
  if (open_ == this) open_ = nullptr;
}

float RoundSound::Volume() const { return GsData::IsSoundOff ? 0.0f : 1.0f; }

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
  music_->clip = env().resources.Clip(sound::kBonusMusic);
  music_->loop = true;
  music_->volume = Volume();
  music_->Play();
}
