#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/register.h"
#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "content/sound/synth.h"
#include "host/mix_engine.h"
#include "host/resources.h"
#include "tests/support/audio_analysis.h"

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

// The loudness a clip is mastered to (loudest 100 ms, K-weighted): effects and notes -14,
// music -18; then a ladder from the quiet beds and the per-frame tick up to the biggest win.
double TargetLoudness(const std::string& path) {
  for (const char* m : sound::kMusic)
    if (path == m) return -18;
  for (size_t i = 0; i < sound::kWinTier.size(); ++i)
    if (path == sound::kWinTier[i]) return sound::kWinLevels[i].lufs;
  static const std::vector<std::pair<std::string, double>> kOwn = {
      {sound::kBonusMusic, -18}, {sound::kRunLight, -27},   {sound::kAmbient, -36},      {sound::kWater, -32},
      {sound::kClick, -22},      {sound::kStop, -20},       {sound::kAddCoin, -17},      {sound::kHaveWin, -13},
      {sound::kGetCoin, -12},    {sound::kGetClock, -11},   {sound::kRoundWarn, -15},    {sound::kRoundTimeUp, -12},
      {sound::kRoundResult, -13}, {sound::kRoundBigCatch, -11}};
  for (const auto& [p, lufs] : kOwn)
    if (path == p) return lufs;
  return -14;
}

// Every clip sits at its loudness, with its peaks well under full scale and no offset.
TEST(Sound, EveryClipIsMasteredToItsClassLoudnessWithHeadroom) {
  for (const sound::ClipDef& def : sound::Catalogue()) {
    const host::Pcm pcm = def.synthesise();
    const std::vector<float> x = host::ToMono(pcm, pcm.rate);
    const double target = TargetLoudness(def.path);
    EXPECT_NEAR(zedi::testing::ShortTermLoudness(x, pcm.rate), target, 2) << def.path;
    EXPECT_LE(zedi::testing::Peak(x), 0.71) << def.path;
    EXPECT_LT(std::fabs(zedi::testing::DcOffset(x)), 0.002) << def.path;
  }
}

// Square, pulse and saw notes carry no energy off their harmonics (folded-back partials),
// up to the highest notes the tunes and the win jingle play. Mastered quietly, under the
// soft knee, so this is the oscillator alone.
TEST(Sound, SquarePulseAndSawVoicesAreBandLimited) {
  struct Case {
    sound::Wave wave;
    double duty;
    int note;
  };
  for (const Case& c : {Case{sound::Wave::kSquare, 0.5, 96}, Case{sound::Wave::kSquare, 0.25, 88},
                        Case{sound::Wave::kSquare, 0.125, 84}, Case{sound::Wave::kSquare, 0.125, 67},
                        Case{sound::Wave::kSquare, 0.125, 60},
                        Case{sound::Wave::kSaw, 0.5, 76}, Case{sound::Wave::kSaw, 0.5, 48}}) {
    sound::Mix m(0.6);
    const double f = sound::Midi(c.note);
    m.Note(0, 0.6, f, {c.wave, {0.001, 0.001, 1, 0.001}, 0.3, c.duty});
    const host::Pcm pcm = m.Render(sound::Master{-24});
    const std::vector<float> x = host::ToMono(pcm, pcm.rate);
    const auto h = zedi::testing::OffHarmonic({x.begin() + 4410, x.end()}, pcm.rate, f);
    EXPECT_LT(h.off_db, -40) << "duty " << c.duty << " note " << c.note;
    EXPECT_LT(h.strongest_db, -50) << "duty " << c.duty << " note " << c.note;
  }
}

// A device at 48 kHz (most phones) hears the clips through the rate converter: the tunes'
// pulse and triangle voices keep their energy on their harmonics, as at the mix rate
// (straight-line interpolation left -26 to -30 dB off them).
TEST(Sound, ClipsConvertedTo48kHzGainNoOffHarmonicEnergy) {
  struct Case {
    sound::Wave wave;
    double duty;
    int note;
  };
  for (const Case& c : {Case{sound::Wave::kSquare, 0.25, 84}, Case{sound::Wave::kSquare, 0.125, 81},
                        Case{sound::Wave::kSquare, 0.25, 88}, Case{sound::Wave::kTriangle, 0.5, 69},
                        Case{sound::Wave::kTriangle, 0.5, 81}}) {
    sound::Mix m(0.6);
    const double f = sound::Midi(c.note);
    m.Note(0, 0.6, f, {c.wave, {0.001, 0.001, 1, 0.001}, 0.3, c.duty});
    const host::Pcm pcm = m.Render(sound::Master{-24});
    const std::vector<float> at_mix = host::ToMono(pcm, pcm.rate), at_48 = host::ToMono(pcm, 48000);
    const auto native = zedi::testing::OffHarmonic({at_mix.begin() + 4410, at_mix.end()}, pcm.rate, f);
    const auto converted = zedi::testing::OffHarmonic({at_48.begin() + 4800, at_48.end()}, 48000, f);
    EXPECT_LT(converted.off_db, -40) << "note " << c.note;
    EXPECT_LT(converted.off_db, native.off_db + 3) << "note " << c.note << ": the converter adds its own";
  }
}

std::vector<float> ClipOf(const std::string& path) {
  for (const sound::ClipDef& def : sound::Catalogue())
    if (def.path == path) return host::ToMono(def.synthesise(), 44100);
  ADD_FAILURE() << "no clip " << path;
  return {};
}

// The wins' sounds form a ladder: each size louder (loudest 400 ms) and longer than the one
// below, the top a fanfare of seconds, and the smallest win over a lost gamble.
TEST(Sound, WinSoundsGrowWithTheWinAndAllBeatALostGamble) {
  double louder_than = zedi::testing::ShortTermLoudness(ClipOf(sound::kStop), 44100, 0.4);
  size_t longer_than = 0;
  for (const char* tier : sound::kWinTier) {
    const std::vector<float> x = ClipOf(tier);
    const double loudness = zedi::testing::ShortTermLoudness(x, 44100, 0.4);
    EXPECT_GT(loudness, louder_than + 1) << tier;
    EXPECT_GT(x.size(), longer_than) << tier;
    louder_than = loudness, longer_than = x.size();
  }
  EXPECT_GT(longer_than, 2.5 * 44100) << "the top is a fanfare";
}

// The count's loop climbs as it runs: its dings at the end are well above those at the start.
TEST(Sound, CountLoopRisesInPitch) {
  const std::vector<float> x = ClipOf(sound::kAddCoin);
  ASSERT_GT(x.size(), 3u * 44100);
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += x[i - 1] < 0 && x[i] >= 0;
    return n;
  };
  EXPECT_GT(crossings(x.size() - 44100 / 2, x.size()), 2.5 * crossings(0, 44100 / 2));
}

}  // namespace
