// A whole table visit through the real program: stake, spin, gamble, collect.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::TempDir;

// Reads the store as text, whichever column holds the value: coalesce takes int_value unless it is
// NULL, and SQLite turns an integer into text when asked for it. A file that cannot be opened, or
// a table that cannot be queried, gives an empty map, so callers check that a key is present
// first.
std::map<std::string, std::string> StoredKeys(const std::string& file) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, coalesce(int_value, text_value) FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// The fixed seed makes both the spin and the gamble repeatable. PA_Compare is expected twice,
// after the spin and again after the Big call, before the win is collected and play returns to
// PA_Play.
TEST(TableRunTest, StakeSpinGambleAndCollectReachTheStore) {
  TempDir dir;
  // Seed 1: all slots staked, the spin wins and the Big call wins too.
  const auto r = RunZedi({"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--seed", "1", "--data-dir", dir.path()},
                         "frames 2\n"
                         "expect-state PA_Play\n"
                         "click BTN_BetAll\n"
                         "click BTN_Start\n"
                         "expect-state PA_RunLight\n"
                         "wait 14\n"
                         "expect-state PA_Compare\n"
                         "click BTN_Big\n"
                         "wait 12\n"
                         "expect-state PA_Compare\n"
                         "click BTN_WinScore\n"
                         "wait 20\n"
                         "expect-state PA_Play\n");
  // A failed expect-state exits with 1, so a zero here also proves that the states in the script
  // were reached in order.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_EQ(r.summary["spins"], 1);
  EXPECT_EQ(r.summary["wins"], 1);
  EXPECT_EQ(r.summary["screen"], "PlayZeDi_UI02");
  // 792 is 8 x 99, which leaves 4208 before any win is added.
  const int base = 5000 - 792;  // first table visit: 5000, all slots at 99
  const int stored = r.summary["stored_credit"];
  const int credit = r.summary["credit"];
  EXPECT_GT(credit, base);
  // A win w doubled by the gamble adds 2w, so the gain over the base must be even.
  EXPECT_EQ((credit - base) % 2, 0) << "the doubled win was counted in";
  EXPECT_EQ(stored, credit) << "the gamble's result is stored when it is settled";

  const auto keys = StoredKeys(dir.path() + "/prefs.sqlite3");
  ASSERT_TRUE(keys.count("Korvisa_Credit"));
  EXPECT_EQ(keys.at("Korvisa_Credit"), std::to_string(stored));
  EXPECT_TRUE(keys.count("TrainLight_Cnt"));
  EXPECT_TRUE(keys.count("Ads_cnt"));
}

// A click that cannot land is a message on the error stream, not a failure: the script goes on,
// still finds PA_Play and exits with 0.
TEST(TableRunTest, ClickOnAHiddenButtonIsReportedAndChangesNothing) {
  TempDir dir;
  const auto r = RunZedi({"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--data-dir", dir.path()},
                         "frames 2\nclick MyBtn_AutoIng\nclick BTN_Big\nframes 2\nexpect-state PA_Play\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("click MyBtn_AutoIng: not visible"), std::string::npos) << r.err;
}

// The summary is still written after a failure. Its frame count tells where the run ended: 2,
// where running on would have given 102.
TEST(TableRunTest, FailedExpectStateEndsTheRunWithExitOne) {
  TempDir dir;
  const auto r = RunZedi({"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--data-dir", dir.path()},
                         "frames 2\nexpect-state PA_Compare\nframes 100\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("expect-state PA_Compare"), std::string::npos) << r.err;
  EXPECT_EQ(r.summary["frames"], 2) << "the run stops at the failed expectation";
}

}  // namespace
