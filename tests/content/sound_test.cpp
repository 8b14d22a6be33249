#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "content/register.h"
#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "host/resources.h"

namespace {

// Pitch from the rate of upward zero crossings over the loud part of a clip.
double EstimatePitch(const host::Pcm& pcm) {
  const size_t end = pcm.samples.size() / 2;  // the note's body, before its release
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = 1; i < end; ++i)
    if (pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  return crossings > 1 ? (crossings - 1) * static_cast<double>(pcm.rate) / (last - first) : 0;
}

TEST(Sound, EveryClipSynthesisesToItsLengthAudiblyWithoutClipping) {
  host::Resources resources;
  content::RegisterAll(resources);
  std::set<std::string> paths;
  for (const sound::ClipDef& def : sound::Catalogue()) {
    EXPECT_TRUE(paths.insert(def.path).second) << "twice: " << def.path;
    const host::AudioClip* clip = resources.Clip(def.path);
    ASSERT_NE(clip, nullptr) << def.path;
    const host::Pcm* pcm = resources.Synthesise(*clip);
    ASSERT_NE(pcm, nullptr) << def.path;
    EXPECT_EQ(static_cast<long>(pcm->samples.size()), std::lround(clip->length * pcm->rate)) << def.path;
    double energy = 0;
    int at_rail = 0;
    for (int16_t s : pcm->samples) {
      energy += static_cast<double>(s) * s;
      if (std::abs(s) >= 32767) ++at_rail;
    }
    const double rms = std::sqrt(energy / std::max<size_t>(1, pcm->samples.size()));
    EXPECT_GT(rms, 300) << def.path << " is too quiet";
    EXPECT_EQ(at_rail, 0) << def.path << " reaches full scale";
  }
  // Every clip the game names is among them.
  for (const char* p : {sound::kRunLight, sound::kPutAll, sound::kTrain, sound::kAddCoin, sound::kHaveWin,
                        sound::kStop, sound::kCannon, sound::kNetHit, sound::kGetCoin, sound::kGetClock, sound::kClick})
    EXPECT_TRUE(paths.count(p)) << p;
  for (const char* p : sound::kPut) EXPECT_TRUE(paths.count(p)) << p;
  for (const char* p : sound::kMusic) EXPECT_TRUE(paths.count(p)) << p;
}

TEST(Sound, BetNotesRiseStepByStep) {
  host::Resources resources;
  content::RegisterAll(resources);
  double previous = 0;
  for (const char* path : sound::kPut) {
    const double pitch = EstimatePitch(*resources.Synthesise(*resources.Clip(path)));
    EXPECT_GT(pitch, previous * 1.04) << path;  // at least about a semitone above the last
    previous = pitch;
  }
  EXPECT_NEAR(EstimatePitch(*resources.Synthesise(*resources.Clip(sound::kPut[0]))), 523.25, 15);
}

}  // namespace
