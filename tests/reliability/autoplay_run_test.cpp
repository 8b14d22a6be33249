// The headless autoplay run that the kill test shoots at must really play and log its saves.

#include <gtest/gtest.h>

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

}  // namespace
