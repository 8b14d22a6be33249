// What the player owns at the table is in the file at every instant: each decision is stored
// as it is made, and closing the game (or leaving the table) at any moment stores what
// leaving would. Every case closes, starts again on the same file, and opens the table.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bonus/PlayFishUI.h"
#include "rules/ZeDiData02.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

class DecisionsStoredTest : public TableTest {
 protected:
  // A spin staking 1 on slot 1 that stops on bonus lamp 6, its party (x`rate`) and its round,
  // played until the round's time has run out with `score` points and its EXIT shows.
  void PlayRoundToItsEnd(int rate, int score) {
    Bet(1, 1);
    SpinTo(6);
    ASSERT_TRUE(RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_OK"; }));
    random().Clear();
    random().Push({rate, 12, rate == 1 ? 10 : 9 + rate, 1});  // multiplier, music, fast steps, target set
    ASSERT_TRUE(RunUntilState("PA_DodevIvuz", 900));
    ASSERT_TRUE(RunUntil([&] { return Find("Boom") != nullptr && PlayFishUI::Bullet_Cnt > 0; }, 600));
    PlayFishUI::WinScore = score;
    PlayFishUI::Bullet_Cnt = 1;
    ASSERT_TRUE(RunUntil([&] { return Active("BTN_Exit"); }, 400));
    RunFrames(1);
  }
  // Starts the program again on the same file and opens the table.
  void StartAgainAtTheTable() {
    Restart();
    for (const std::string& path : TableClips()) env().resources.AddClip(path, 0.1, [] { return host::Pcm{}; });
    root_ = Open("Prefabs/PlayZeDi_UI02");
    ASSERT_NE(root_, nullptr);
    if (host::Object* room = ZeDiData02::FishRoom.get()) world().Destroy(room);
    RunFrames(2);
  }
};

TEST_F(DecisionsStoredTest, ClosingOrLeavingAtAnyMomentKeepsWhatWasDecidedAndPaysNothingTwice) {
  struct Case {
    const char* name;
    std::function<void()> reach;
    bool leave_by_the_prompt;  // else the game closes (window, signal, Quit)
    int credit;                // stored, and loaded by the next table
    int train_counter;         // stored
    int ads_cnt;               // stored (the table's opening made it 19)
  };
  const Case cases[] = {
      // The spin is called off: its stake comes back and its draw moved no counter.
      {"the ring running, game closed", [this] {
         Bet(0, 10);
         SpinTo(1);
       }, false, kCredit, 50, 19},
      {"the ring running, table left", [this] {
         Bet(0, 10);
         SpinTo(1);
       }, true, kCredit, 50, 19},
      // The gamble's show keeps the meter from before it: 100 won on 50.
      {"a gamble's lights running", [this] {
         Bet(0, 50);
         SpinTo(1);
         ASSERT_TRUE(RunUntilState("PA_Compare"));
         random().Clear();
         random().Push({0, 7});
         ASSERT_TRUE(Click("BTN_Big"));
         ASSERT_EQ(state(), "PA_Compare_1");
       }, false, kCredit - 50 + 100, 49, 19},
      // The pay-out is decided when the round's time runs out, not when EXIT is pressed.
      {"the bonus round over, its EXIT showing", [this] { PlayRoundToItsEnd(3, 40); },
       false, kCredit - 1 + 120, 49, 19},
      {"the bonus round over, table left", [this] { PlayRoundToItsEnd(2, 35); }, true,
       kCredit - 1 + 70, 49, 19},
      // The mission's reward and its counter's new round are one decision.
      {"the mission's notice on screen", [this] {
         table().Ads_cnt = 1;
         Bet(0, 1);
         SpinTo(2);
         ASSERT_TRUE(RunUntilState("PA_Ads_cnt"));
       }, false, kCredit - 1 + 1000, 49, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetUp();
    c.reach();
    if (HasFatalFailure()) return;
    if (c.leave_by_the_prompt) {
      table().BTN_GameExit();  // as Esc asks: the round covers the button
      ASSERT_TRUE(Click("MyBTN_GO"));
      RunFrames(2);
    } else {
      game().SaveOnQuit();
    }
    EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "Korvisa_Credit"), c.credit);
    EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "TrainLight_Cnt"), c.train_counter);
    EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "Ads_cnt"), c.ads_cnt);

    StartAgainAtTheTable();
    EXPECT_EQ(state(), "PA_Play") << "no reward is due at the next start";
    EXPECT_EQ(credit(), c.credit);
    EXPECT_EQ(stored_credit(), c.credit);
    EXPECT_EQ(ZeDiData02::TrainLight_Cnt, c.train_counter);
    EXPECT_EQ(prefs().GetInt("Ads_cnt", -1), c.ads_cnt - 1) << "the opening's pass through PA_Ini";
  }
}

// A browser page hidden mid-ring stores what closing would, and may come back: the same spin
// then goes on and is decided at its stop, its counter step included.
TEST_F(DecisionsStoredTest, AStoreOnCloseLeavesThePlayAsItIs) {
  Bet(0, 10);
  SpinTo(1);
  game().SaveOnQuit();
  EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "Korvisa_Credit"), kCredit);
  EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "TrainLight_Cnt"), 50);
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "Korvisa_Credit"), kCredit - 10 + 20);
  EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "TrainLight_Cnt"), 49);
}

// A refunded spin restores every key the spin moved: leaving within the ring again and again
// cannot run the forced-train counter down for free.
TEST_F(DecisionsStoredTest, SpinsLeftWithinTheRingNeverMoveTheTrainCounter) {
  for (int visit = 0; visit < 5; ++visit) {
    SCOPED_TRACE(visit);
    if (visit > 0) StartAgainAtTheTable();
    Bet(0, 3);
    SpinTo(1);
    ASSERT_EQ(ZeDiData02::TrainLight_Cnt, 49) << "the draw moved the counter in memory";
    ASSERT_TRUE(Click("BTN_GameExit"));
    ASSERT_TRUE(Click("MyBTN_GO"));
    RunFrames(2);
    EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "TrainLight_Cnt"), 50);
    EXPECT_EQ(host::Prefs::ReadStoredInt(prefs().Path(), "Korvisa_Credit"), kCredit);
  }
}

}  // namespace
