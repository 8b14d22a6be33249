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
#include "tests/support/autoplay_sound.h"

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
  // 3 s (a win, now that the ring's tick sits under the game) are far from a mix held at
  // the limiter (about -4 LUFS) and not lost either.
  const std::vector<float> right = wav.Channel(1);
  EXPECT_LT(zedi::testing::ShareOfBlocksOver({left, right}, wav.rate, host::LimiterSettings{}.knee), 0.02);
  const double loudest = zedi::testing::ShortTermLoudness({left, right}, wav.rate, 3);
  EXPECT_GT(loudest, -19);
  EXPECT_LT(loudest, -12);
}

// Ten minutes of auto-play, each class of clips also mixed alone: the ring's tick is a small
// part of the sound and well under the wins, the loudest 3 s are a win's, and no 400 ms of
// the run falls near silence.
TEST(AudioOutTest, SeededAutoplayKeepsTheTickUnderTheWinsAndNeverFallsSilent) {
  const zedi::testing::AutoplaySound s = zedi::testing::RenderAutoplay(7, 600);
  const size_t tick = s.Find("tick"), win = s.Find("win jingle");
  ASSERT_LT(win, s.classes.size());
  EXPECT_LT(s.Share(tick), 0.30);
  EXPECT_GT(s.Share(tick), 0.02) << "the tick is still heard";
  EXPECT_LE(zedi::testing::LoudestWindow(s.alone[tick], 0.4), zedi::testing::LoudestWindow(s.alone[win], 0.4) - 8);
  // Within the loudest 3 s of the mix, a win class carries the most energy.
  const size_t at = zedi::testing::LoudestWindowStart(s.mix, 3);
  auto energy = [&](size_t c) {
    double e = 0;
    for (size_t b = at; b < at + 300 && b < s.alone[c].blocks().size(); ++b) e += s.alone[c].blocks()[b];
    return e;
  };
  size_t loudest = 0;
  for (size_t c = 1; c < s.classes.size(); ++c)
    if (energy(c) > energy(loudest)) loudest = c;
  EXPECT_TRUE(s.classes[loudest].name == "win jingle" || s.classes[loudest].name == "gamble won" ||
              s.classes[loudest].name == "count")
      << s.classes[loudest].name;
  EXPECT_LT(zedi::testing::LongestBelow(s.mix, 0.4, -50), 0.4) << "a stretch near silence";
  // Any win is louder than a lost gamble.
  const double lost = zedi::testing::LoudestWindow(s.alone[s.Find("gamble lost")], 0.4);
  for (const char* c : {"win jingle", "gamble won", "count"})
    EXPECT_GT(zedi::testing::LoudestWindow(s.alone[s.Find(c)], 0.4), lost) << c;
}

// Every screen a player waits on has sound under it while the sound is on: the lobby and the
// fish room for 20 s, the table through a spin and after it, the bonus round to its end and its score.
TEST(AudioOutTest, NoScreenFallsSilentWhileTheSoundIsOn) {
  const std::string round =
      "frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 6\nexpect-state PA_DodevIvuz_0\nwait 6\n"
      "expect-state PA_Init\nwait 4\nexpect-state PA_Play\ntouch 240 500\nwait 6\nuntouch\nwait 40\n";
  struct Case {
    const char* screen;
    const char* seed;
    std::string script;
  };
  for (const Case& c : {Case{"Prefabs/GameMenu", "5", "wait 20\n"}, Case{"Prefabs/FishRoomUI", "5", "wait 20\n"},
                        Case{"Prefabs/PlayZeDi_UI02", "7", "frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 30\n"},
                        Case{"Prefabs/PlayZeDi_UI02", "5", round}}) {
    const Wav wav = Render({"--headless", "--open", c.screen, "--seed", c.seed}, c.script);
    const zedi::testing::KBlocks k = zedi::testing::KWeighted({wav.Channel(0), wav.Channel(1)}, wav.rate);
    EXPECT_LT(zedi::testing::LongestBelow(k, 0.4, -50), 2.0) << c.screen << " seed " << c.seed;
  }
}

// The table is centred; the round's shots, nets and pickups sit where they happen on the
// screen, so the round's half-seconds lean one way or the other.
TEST(AudioOutTest, RoundEventsArePannedAndTheTableIsCentred) {
  const std::string script =
      "frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 6\nexpect-state PA_DodevIvuz_0\nwait 6\n"
      "expect-state PA_Init\nwait 4\nexpect-state PA_Play\ntouch 60 600\nwait 5\nuntouch\ntouch 420 600\nwait 5\nuntouch\n";
  const Wav wav = Render({"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--seed", "5"}, script);
  const size_t r = 44100;
  auto side_share = [&](size_t from, size_t to) {  // energy of L - R against L + R
    double side = 0, mid = 0;
    for (size_t f = from; f < to && f < wav.frames(); ++f) {
      const double l = wav.samples[2 * f], rr = wav.samples[2 * f + 1];
      side += (l - rr) * (l - rr);
      mid += (l + rr) * (l + rr);
    }
    return mid > 0 ? side / mid : 0;
  };
  auto balance = [&](size_t from, size_t to) {  // left energy over right, in dB
    const std::vector<float> l = wav.Channel(0, from, to), rr = wav.Channel(1, from, to);
    return 20 * std::log10(zedi::testing::Rms(l) / zedi::testing::Rms(rr));
  };
  EXPECT_EQ(side_share(0, 12 * r), 0) << "the table before the round is centred";
  EXPECT_GT(side_share(16 * r, 26 * r), 0.01) << "the round's effects are placed";
  double most_left = 0, most_right = 0;
  for (size_t at = 16 * r; at + r / 2 <= 26 * r; at += r / 2) {
    most_left = std::max(most_left, balance(at, at + r / 2));
    most_right = std::min(most_right, balance(at, at + r / 2));
  }
  EXPECT_GT(most_left, 1.5);
  EXPECT_LT(most_right, -1.5);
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
