// Headless `--fps N` sets how often the loop draws and feeds input; the game steps at 60 Hz
// whatever N is, so a seeded session is the same session at every rate.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::TempDir;

// Seed 4 plays 20 spins and opens a bonus round in four minutes of auto-play.
TEST(DisplayRateRunTest, ASeededAutoplaySessionIsTheSameAtEveryRate) {
  nlohmann::json at60;
  for (const char* fps : {"60", "30", "120", "144"}) {
    TempDir dir;
    const auto r = RunZedi({"--headless", "--autoplay", "--seed", "4", "--seconds", "240", "--fps", fps, "--data-dir", dir.path()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const nlohmann::json& s = r.summary;
    EXPECT_EQ(s["drawn_frames"].get<int>(), 240 * std::stoi(fps)) << fps;
    EXPECT_EQ(s["frames"].get<int>(), 240 * 60) << fps << ": the logic steps of four minutes";
    if (at60.is_null()) {
      at60 = s;
      EXPECT_GT(s["spins"].get<int>(), 10);
      EXPECT_GT(s["bonus_rounds"].get<int>(), 0);
      continue;
    }
    for (const char* key : {"spins", "wins", "bonus_rounds", "credit", "stored_credit", "bonus_score", "seconds",
                            "screen", "table_state", "happy_rate", "saves"})
      EXPECT_EQ(s[key], at60[key]) << key << " at " << fps << " fps";
  }
}

}  // namespace
