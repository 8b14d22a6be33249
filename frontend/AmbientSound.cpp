#include "frontend/AmbientSound.h"

#include "host/audio.h"
#include "host/env.h"
#include "host/resources.h"
#include "host/world.h"

void AmbientSound::OnCreate() { source_ = &object().Add<host::AudioSource>(); }

void AmbientSound::OnStart() {
  // Only a screen of its own: the fish room made beside the table, beneath it, stays quiet.
  const host::Object* root = &object();
  while (root->parent()) root = root->parent();
  if (world().OwnerOf(*root)) return;
  source_->clip = env().resources.Clip(clip);
  source_->loop = true;
  source_->Play();
}
