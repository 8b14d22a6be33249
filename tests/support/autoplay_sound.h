#pragma once
// A seeded auto-play run as `zedi --headless --autoplay` plays it, its sound mixed by the
// game's own engine, and beside the whole mix each class of clips mixed alone: how much of
// the run a sound is, and how loud it gets.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/audio_analysis.h"

namespace zedi::testing {

struct SoundClass {
  std::string name;
  std::vector<std::string> clips;  // paths; one ending in '*' takes every path it begins
  bool Has(const std::string& path) const;
};

// The game's clips by what they mean to a player (every clip is in at most one).
std::vector<SoundClass> GameSoundClasses();

struct AutoplaySound {
  std::vector<SoundClass> classes;
  KBlocks mix{44100, 2};
  std::vector<KBlocks> alone;  // per class, stereo
  double Share(size_t c) const { return TotalEnergy(alone[c]) / TotalEnergy(mix); }
  size_t Find(const std::string& name) const;  // index of the class of that name
};

AutoplaySound RenderAutoplay(uint64_t seed, double seconds, std::vector<SoundClass> classes = GameSoundClasses());

}  // namespace zedi::testing
