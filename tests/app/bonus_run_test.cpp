// A spin onto a bonus lamp through the real program: the happy party, a bonus round shot
// by touch, the exit, and the multiplied score counted into the credit.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/store_file.h"
#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::StoredKeys;
using zedi::testing::TempDir;

// Seed 5 on a first table visit (credit 5000, every slot at 99): the spin stops on a bonus
// lamp, the party picks 3 and the round ends with 875 points; its clocks keep it going
// past 80 seconds, so the exit is pressed at 120.
constexpr const char* kSpinIntoTheRound =
    "frames 2\n"
    "click BTN_BetAll\n"
    "click BTN_Start\n"
    "expect-state PA_RunLight\n"
    "wait 6\n"
    "expect-state PA_DodevIvuz_0\n"
    "expect-state PB_RunLight_0\n"
    "wait 6\n"
    "expect-state PA_DodevIvuz\n"
    "expect-state PA_Init\n"  // the round's intro
    "wait 4\n"
    "expect-state PA_Play\n"
    "touch 240 500\n"
    "wait 6\n"
    "untouch\n"
    "touch 120 600\n"
    "wait 6\n"
    "untouch\n"
    "touch 360 400\n"
    "wait 6\n"
    "untouch\n"
    "touch 240 650\n"
    "wait 6\n"
    "untouch\n"
    "wait 60\n";

std::vector<std::string> TableArgs(const TempDir& dir) {
  return {"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--seed", "5", "--data-dir", dir.path()};
}

TEST(BonusRunTest, RoundScoreIsMultipliedAndCountedIntoTheCredit) {
  const int after_stake = 5000 - 792;

  // The round just before the exit: its own score, not yet on the meter, but stored: the
  // pay-out was decided when the round's time ran out.
  TempDir before_dir;
  const auto before = RunZedi(TableArgs(before_dir), kSpinIntoTheRound);
  ASSERT_EQ(before.exit_code, 0) << before.err;
  EXPECT_EQ(before.summary["screen"], "DodevIvuz_UI");
  EXPECT_EQ(before.summary["bonus_rounds"], 1);
  EXPECT_EQ(before.summary["wins"], 0) << "a bonus lamp wins nothing by itself";
  EXPECT_EQ(before.summary["credit"], after_stake);
  const int score = before.summary["bonus_score"];
  const int rate = before.summary["happy_rate"];
  EXPECT_EQ(before.summary["stored_credit"], after_stake + score * rate) << "a game closed at the exit keeps the pay-out";
  EXPECT_GT(score, 0) << "the shots hit fish";
  EXPECT_GE(rate, 1);
  EXPECT_LE(rate, 5);

  // The same run, then the exit and the count.
  TempDir dir;
  const auto after = RunZedi(TableArgs(dir), std::string(kSpinIntoTheRound) +
                                                 "click BTN_Exit\n"
                                                 "expect-state PA_DodevIvuz_OK\n"
                                                 "frames 1\n"
                                                 "expect-state Add_WinScore\n"
                                                 "wait 20\n"
                                                 "expect-state PA_Play\n");
  ASSERT_EQ(after.exit_code, 0) << after.err;
  EXPECT_EQ(after.err.find("not visible"), std::string::npos) << "the exit was shown once the time ran out\n" << after.err;
  EXPECT_EQ(after.summary["screen"], "PlayZeDi_UI02");
  EXPECT_EQ(after.summary["happy_rate"], rate);
  EXPECT_EQ(after.summary["bonus_score"], score * rate) << "the pay-out multiplies the round's score";
  EXPECT_EQ(after.summary["credit"], after_stake + score * rate);
  // The pay-out is stored as it reaches the meter, so leaving during the count loses nothing.
  EXPECT_EQ(after.summary["stored_credit"], after_stake + score * rate);
  EXPECT_EQ(StoredKeys(dir.path())["Korvisa_Credit"], std::to_string(after_stake + score * rate));
}

TEST(BonusRunTest, NextSpinStoresTheCreditWithTheBonusWin) {
  TempDir dir;
  const auto r = RunZedi(TableArgs(dir), std::string(kSpinIntoTheRound) +
                                             "click BTN_Exit\n"
                                             "wait 20\n"
                                             "expect-state PA_Play\n"
                                             "click BTN_Start\n"  // the remembered stake again
                                             "wait 14\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.summary["spins"], 2);
  const int paid = r.summary["bonus_score"];
  const int in_memory = r.summary["credit"];
  const int stored = r.summary["stored_credit"];
  EXPECT_EQ(in_memory, 5000 - 792 + paid - 792);
  EXPECT_GE(stored, in_memory) << "the ring's stop stores credit plus the new win";
  EXPECT_EQ(StoredKeys(dir.path())["Korvisa_Credit"], std::to_string(stored));
}

TEST(BonusRunTest, ExitIsRefusedWhileTimeIsLeft) {
  TempDir dir;
  // Before the time runs out the exit is hidden: the click is refused and the round goes on.
  const auto r = RunZedi(TableArgs(dir),
                         "frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 16\nexpect-state PA_Play\n"
                         "click BTN_Exit\nframes 2\nexpect-state PA_DodevIvuz\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("click BTN_Exit: not visible"), std::string::npos) << r.err;
  EXPECT_EQ(r.summary["screen"], "DodevIvuz_UI");
  EXPECT_EQ(r.summary["bonus_score"], 0) << "no touch, no shot";
}

}  // namespace
