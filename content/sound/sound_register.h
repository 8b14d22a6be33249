#pragma once
// The clip catalogue: every synthesised clip with its length, and its registration.

#include <functional>
#include <string>
#include <vector>

#include "host/resources.h"

namespace sound {

struct ClipDef {
  std::string path;
  double length = 0;  // seconds
  std::function<host::Pcm()> synthesise;
  host::ClipPlay play;  // how the mixer varies it
};

std::vector<ClipDef> EffectClips();  // ticks, notes, jingles and the bonus round's sounds
std::vector<ClipDef> TuneClips();    // the five short tunes
std::vector<ClipDef> Catalogue();    // both
void RegisterSound(host::Resources& resources);

}  // namespace sound
