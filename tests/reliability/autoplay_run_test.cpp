// The headless autoplay run that the kill test shoots at must really play and log its saves.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/sound/sound_paths.h"
#include "app/demo_player.h"
#include "app/game.h"
#include "rules/GsData.h"
#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::TempDir;

TEST(AutoplayRunTest, SpinsAndLogsEverySaveBeforeItsCommit) {
  TempDir dir;
  const auto r = RunZedi({"--headless", "--autoplay", "--seconds", "60", "--seed", "3", "--log", "--data-dir", dir.path()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_GT(r.summary["spins"].get<int>(), 2) << "auto-play must start even though the stake is refused on frame 0";
  // The last logged credit is what the store holds.
  const std::string tag = "Korvisa_Credit=";
  const size_t at = r.err.rfind(tag);
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(std::stoi(r.err.substr(at + tag.size())), r.summary["stored_credit"].get<int>());
  EXPECT_EQ(r.summary["saves"].get<int>(), [&] {
    int n = 0;
    for (size_t p = r.err.find("prefs saving:"); p != std::string::npos; p = r.err.find("prefs saving:", p + 1)) ++n;
    return n;
  }());
}

// A game made as the program makes it, with the demo player of `--autoplay` for a quarter of
// an hour: its recording mixer (the headless runs' mixer) keeps a bounded tail of what
// played, the newest included, however long the run.
TEST(AutoplayRunTest, SoundRecordStaysBoundedOverALongRun) {
  TempDir dir;
  zedi::GameOptions options;
  options.data_dir = dir.path();
  options.seed = 4;
  zedi::Game game(options);
  std::string error;
  ASSERT_TRUE(game.OpenStore(&error)) << error;
  GsData::LanguageMode = 1;
  game.Open("Prefabs/PlayZeDi_UI02");
  zedi::DemoPlayer player;
  host::RecordingMixer& mixer = *game.recording();
  size_t most = 0;
  for (int frame = 0; frame < 15 * 60 * 60; ++frame) {
    player.Step(game.world(), game.input(), game.clock().Now());
    game.Frame(1.0 / 60);
    most = std::max(most, mixer.Events().size());
  }
  EXPECT_GT(game.log().Count("PA_Play-->PA_RunLight"), 30u);
  const size_t kept = zedi::GameOptions{}.sound_events_kept;
  ASSERT_GT(kept, 0u);
  EXPECT_LE(most, 2 * kept);
  ASSERT_GE(mixer.Events().size(), kept);
  // The tail is the newest: a play made now is its last event, and the bound still holds.
  host::AudioClip marker;
  marker.path = "Audio/Marker";
  mixer.Play(999, marker, false, 1.0f);
  ASSERT_FALSE(mixer.Events().empty());
  EXPECT_EQ(mixer.Events().back().clip, "Audio/Marker");
  EXPECT_LE(mixer.Events().size(), 2 * kept);
}

}  // namespace
