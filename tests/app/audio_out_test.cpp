// The game's sound rendered by the real program (`--audio-out`) and measured: a long
// seeded run never reaches full scale, and the bonus round is heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "host/limiter.h"
#include "host/mix_engine.h"
#include "tests/support/audio_analysis.h"
#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::TempDir;
using zedi::testing::Wav;

Wav Render(const std::vector<std::string>& args, const std::string& script = "") {
  TempDir dir;
  const std::string file = (std::filesystem::path(dir.path()) / "mix.wav").string();
  std::vector<std::string> all = args;
  for (const std::string& a : {std::string("--data-dir"), dir.path(), std::string("--audio-out"), file}) all.push_back(a);
  const auto run = RunZedi(all, script);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  Wav wav;
  EXPECT_TRUE(zedi::testing::ReadWav(file, &wav)) << file;
  return wav;
}

std::vector<float> ClipSamples(const std::string& path) {
  for (const sound::ClipDef& def : sound::Catalogue())
    if (def.path == path) return host::ToMono(def.synthesise(), 44100);
  ADD_FAILURE() << "no clip " << path;
  return {};
}

// Ten minutes of auto-play: wins, trains, gambles and bonus rounds, summed and limited.
TEST(AudioOutTest, SeededAutoplayRunNeverReachesFullScale) {
  const Wav wav = Render({"--headless", "--autoplay", "--seed", "7", "--seconds", "600"});
  ASSERT_EQ(wav.rate, 44100);
  ASSERT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.frames(), 600u * 44100u) << "the whole run, in game time";
  EXPECT_EQ(zedi::testing::FullScaleSamples(wav.samples), 0);
  const std::vector<float> left = wav.Channel(0);
  EXPECT_LT(zedi::testing::Peak(left), 0.9);
  EXPECT_GT(zedi::testing::ShortTermLoudness(left, wav.rate, 3), -24) << "and it is not silent";
  // Balanced, not squashed: the limiter bends the sum in few stretches, and the loudest
  // 3 s sit well below what a mix held at the limiter measures (about -4 LUFS).
  const std::vector<float> right = wav.Channel(1);
  EXPECT_LT(zedi::testing::ShareOfBlocksOver({left, right}, wav.rate, host::LimiterSettings{}.knee), 0.02);
  const double loudest = zedi::testing::ShortTermLoudness({left, right}, wav.rate, 3);
  EXPECT_GT(loudest, -11);
  EXPECT_LT(loudest, -7);
}

// Seed 5 spins onto a bonus lamp; the round is open 12 s in (its intro still showing), and
// the cannon is held on three spots of the sea. Each of the round's clips is found in the mix of the round,
// and none of them in the table's part before it.
TEST(AudioOutTest, EveryBonusRoundClipIsHeardInASeededRound) {
  const std::string script =
      "frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 6\nexpect-state PA_DodevIvuz_0\nwait 6\n"
      "expect-state PA_Init\nwait 4\nexpect-state PA_Play\n"
      "touch 240 500\nwait 6\nuntouch\ntouch 120 600\nwait 6\nuntouch\ntouch 360 400\nwait 6\nuntouch\nwait 20\n";
  const Wav wav = Render({"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--seed", "5"}, script);
  ASSERT_GT(wav.frames(), 50u * 44100u);
  const size_t round_starts = 12 * 44100;
  const std::vector<float> before = wav.Channel(0, 0, round_starts), round = wav.Channel(0, round_starts);
  for (const char* clip : {sound::kCannon, sound::kNetHit, sound::kGetCoin, sound::kGetClock, sound::kBonusMusic}) {
    std::vector<float> x = ClipSamples(clip);
    x.resize(std::min<size_t>(x.size(), 44100));  // a second of the loop tells it as well as all of it
    EXPECT_GT(zedi::testing::BestMatch(round, x), 0.45) << clip << " is not heard in the round";
    EXPECT_LT(zedi::testing::BestMatch(before, x), 0.35) << clip << " matches where it never played";
  }
}

// M in the middle of a round, the cannon firing and the loop playing: the whole mix goes
// silent until M again, and the round's sound comes back where it is.
TEST(AudioOutTest, MMutesARunningRoundAndBringsItBack) {
  const std::string script =
      "frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 6\nexpect-state PA_DodevIvuz_0\nwait 6\n"
      "expect-state PA_Init\nwait 4\nexpect-state PA_Play\n"
      "touch 240 500\nwait 3\nkey m\nwait 3\nkey m\nwait 3\nuntouch\n";
  const Wav wav = Render({"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--seed", "5"}, script);
  const size_t r = 44100, muted = r * 1905 / 100;  // the first M: 3 frames and 19 s in
  ASSERT_GT(wav.frames(), muted + 6 * r);
  auto loudness = [&](size_t from, size_t to) {
    return zedi::testing::ShortTermLoudness({wav.Channel(0, from, to), wav.Channel(1, from, to)}, r, 0.4);
  };
  EXPECT_GT(loudness(muted - r, muted), -30) << "the round sounds before M";
  EXPECT_EQ(zedi::testing::Peak(wav.Channel(0, muted + r / 10, muted + 3 * r)), 0) << "and nothing after it";
  EXPECT_EQ(zedi::testing::Peak(wav.Channel(1, muted + r / 10, muted + 3 * r)), 0);
  EXPECT_GT(loudness(muted + 3 * r + r / 5, muted + 5 * r), -30) << "M again: the round is heard again";
}

TEST(AudioOutTest, NeedsHeadlessAndAFileItCanWrite) {
  TempDir dir;
  const auto windowed = RunZedi({"--audio-out", dir.path() + "/a.wav", "--data-dir", dir.path()});
  EXPECT_EQ(windowed.exit_code, 2);
  EXPECT_NE(windowed.err.find("--headless"), std::string::npos) << windowed.err;
  const auto unwritable = RunZedi({"--headless", "--frames", "2", "--data-dir", dir.path(), "--audio-out", dir.path() + "/no/such/dir/a.wav"});
  EXPECT_EQ(unwritable.exit_code, 2);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

}  // namespace
