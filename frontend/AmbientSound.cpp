#include "frontend/AmbientSound.h"

#include "host/audio.h"
#include "host/env.h"
#include "host/resources.h"

void AmbientSound::OnCreate() { source_ = &object().Add<host::AudioSource>(); }

void AmbientSound::OnStart() {
  source_->clip = env().resources.Clip(clip);
  source_->loop = true;
  source_->Play();
}
