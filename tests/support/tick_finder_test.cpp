#include "tests/support/tick_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "host/mix_engine.h"
#include "host/resources.h"

namespace {

constexpr int kRate = 44100;
constexpr int kStepFrames = kRate / 60;  // 735

host::AudioClip Clip(const char* path) {
  host::AudioClip c;
  for (const sound::ClipDef& def : sound::Catalogue())
    if (def.path == path) c.path = def.path, c.play = def.play, c.length = def.length, c.synthesise = def.synthesise;
  return c;
}

// The ring as it laps and slows, through the real mixer with the real clip, so every tick
// carries its own pitch and level and the crowded ones are ducked; then the win's coins
// count in (another clip in the knock's band that must not read as ticks). Returns the
// frames where the ticks were started.
std::vector<long> RenderRing(std::vector<float>* mono) {
  host::MixEngine engine{host::MixSettings{.rate = kRate, .stream_is_game_time = true}, [](const host::AudioClip& c) {
                           return std::make_shared<const std::vector<float>>(host::ToMono(c.synthesise(), kRate));
                         }};
  const host::AudioClip tick = Clip(sound::kRunLight), coins = Clip(sound::kAddCoin);
  std::vector<int> ticking;  // steps that tick: every step for 2 s, then ever further apart
  int step = 6;
  for (; step < 126; ++step) ticking.push_back(step);
  for (int every : {2, 3, 5, 8, 13})
    for (int k = 0; k < 5; ++k) ticking.push_back(step += every);
  const int coins_at = step + 20, last = coins_at + 180;
  std::vector<long> started;
  std::vector<float> block(2 * kStepFrames);
  size_t next = 0;
  for (int s = 0; s < last; ++s) {
    engine.AtGameTime(s / 60.0);
    if (next < ticking.size() && ticking[next] == s) {
      engine.Play(1, tick, false, 1.0f);
      started.push_back(static_cast<long>(s) * kStepFrames);
      ++next;
    }
    if (s == coins_at) engine.Play(2, coins, true, 1.0f);
    engine.Render(block.data(), kStepFrames, 2);
    for (int f = 0; f < kStepFrames; ++f) mono->push_back(block[2 * f]);
  }
  return started;
}

TEST(TickFinder, FindsEveryVariedTickAndNothingElse) {
  std::vector<float> mono;
  const std::vector<long> started = RenderRing(&mono);
  const std::vector<double> found = support::FindTickOnsets(mono, kRate);
  ASSERT_EQ(found.size(), started.size()) << "one onset for each tick, none for the coins";
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    // Each onset is read just after its tick begins (where the energy in its band, filtered
    // and averaged over half a millisecond, reaches a fifth of its peak), at nearly the same
    // point of every play whatever its pitch and level.
    EXPECT_GE(found[i], static_cast<double>(started[i]));
    EXPECT_LT(found[i], static_cast<double>(started[i]) + kRate * 0.003);
    if (i > 0) {
      EXPECT_NEAR(found[i] - found[i - 1], static_cast<double>(started[i] - started[i - 1]), kRate * 0.00025)
          << "gaps true within a quarter of a millisecond";
    }
  }
}

// Silence, a steady tone in the band and streams shorter than the finder's windows hold no
// onsets (and the short ones are read within their bounds).
TEST(TickFinder, SilenceAndASteadyToneHoldNone) {
  std::vector<float> silence(kRate, 0.0f), tone(kRate);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(0.3 * std::sin(2 * M_PI * 700 * i / kRate));
  EXPECT_TRUE(support::FindTickOnsets(silence, kRate).empty());
  EXPECT_TRUE(support::FindTickOnsets(tone, kRate).empty());
  for (size_t frames : {0, 1, 300, 800}) {
    std::vector<float> burst(frames, 0.0f);
    for (size_t i = frames / 2; i < frames; ++i) burst[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 700 * i / kRate));
    EXPECT_TRUE(support::FindTickOnsets(burst, kRate).empty()) << frames;
  }
}

}  // namespace
