/*
 * Joins effects and tunes, in that order, and registers each with the host.
 */
#include "content/sound/sound_register.h"

namespace sound {

std::vector<ClipDef> Catalogue() {
  std::vector<ClipDef> out = EffectClips();
  // The loop keeps the returned list alive while its entries are moved out.
  for (ClipDef& def : TuneClips()) out.push_back(std::move(def));
  return out;
}

void RegisterSound(host::Resources& resources) {
  for (ClipDef& def : Catalogue()) resources.AddClip(def.path, def.length, std::move(def.synthesise), def.play);
}

}  // namespace sound
