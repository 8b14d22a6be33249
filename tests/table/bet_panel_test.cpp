#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/PlayFishUI.h"
#include "table/Cs_AutoBet.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

class BetPanelTest : public TableTest {};

TEST_F(BetPanelTest, StepRaisesASlotAndWrapsFrom99ToZero) {
  Bet(3, 99);
  EXPECT_EQ(TextOf("Txt_Bet_3"), "99");
  EXPECT_EQ(TextOf("Txt_TotalBet"), "99");
  EXPECT_EQ(PlayZeDiGame02::TotalBet, 99);
  EXPECT_EQ(mixer().PlayCount("Audio/Put04"), 99);
  EXPECT_EQ(log().Count("BET:3"), 99u);
  Bet(3, 1);
  EXPECT_EQ(TextOf("Txt_Bet_3"), "0");
  EXPECT_EQ(PlayZeDiGame02::TotalBet, 0);
  EXPECT_EQ(table().MyBet_Bk[3], 0) << "every change is remembered";
  // Each slot plays its own note.
  Bet(0, 1);
  Bet(7, 1);
  EXPECT_EQ(mixer().PlayCount("Audio/Put01"), 1);
  EXPECT_EQ(mixer().PlayCount("Audio/Put08"), 1);
}

TEST_F(BetPanelTest, AllSlotsFillsAnyTableAndClearsAFullOne) {
  ASSERT_TRUE(Click("BTN_BetAll"));
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(TextOf("Txt_Bet_" + std::to_string(slot)), "99");
  EXPECT_EQ(TextOf("Txt_TotalBet"), "792");
  ASSERT_TRUE(Click("BTN_BetAll"));
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(TextOf("Txt_Bet_" + std::to_string(slot)), "0");
  EXPECT_EQ(TextOf("Txt_TotalBet"), "0");
  Bet(5, 5);
  ASSERT_TRUE(Click("BTN_BetAll"));
  EXPECT_EQ(PlayZeDiGame02::TotalBet, 792) << "a partial table is filled, not cleared";
  EXPECT_EQ(table().MyBet_Bk, table().MyBet);
  EXPECT_EQ(mixer().PlayCount("ZeDi/Audio/Put01"), 3);
}

// Bets are taken only while the table waits for the player.
TEST_F(BetPanelTest, BetsAreRefusedOutsideIdlePlay) {
  struct Case {
    const char* state;
    int once_more;
    bool auto_play;
  };
  const std::vector<Case> refused = {
      {"PA_RunLight", 0, false},  {"PA_Compare", 0, false},     {"PA_Compare_1", 0, false},
      {"PA_DodevIvuz", 0, false}, {"Add_WinScore", 0, false},   {"PA_Ini", 0, false},
      {"PA_Play", 1, false},      {"PA_Play", 2, false},        {"PA_Play", 0, true},
  };
  for (const Case& c : refused) {
    PlayZeDiGame02::PlayFlow_A = c.state;
    ZeDiData02::R_OnceMore = c.once_more;
    table().IsAutoPlay = c.auto_play;
    mixer().Clear();
    table().BTN_Bet_2();
    table().BTN_BetAll();
    Cs_AutoBet::Bet[4] = 1;  // a held button's repeat
    table().ProcBet();
    EXPECT_EQ(Cs_AutoBet::Bet[4], 0) << "a refused repeat is still consumed";
    EXPECT_EQ(PlayZeDiGame02::TotalBet, 0) << c.state;
    EXPECT_TRUE(mixer().Played().empty()) << c.state;
  }
  EXPECT_EQ(log().Count("BET:2"), 0u);
  PlayZeDiGame02::PlayFlow_A = "PA_Play";
  ZeDiData02::R_OnceMore = 0;
  table().IsAutoPlay = false;
  table().BTN_Bet_2();
  EXPECT_EQ(PlayZeDiGame02::TotalBet, 1);
}

// Held: repeats 0.2 s apart six times, then 0.1 s five times, then every 0.05 s. At 60 frames
// a second a wait fires on the first frame strictly past it: 13, 7 and 4 frames.
TEST_F(BetPanelTest, HeldButtonRepeatsAtAQuickeningPace) {
  ASSERT_TRUE(Press("BTN_Bet_2"));
  std::vector<int> repeat_frames;
  for (int frame = 1; frame <= 125; ++frame) {
    RunFrames(1);
    if (Cs_AutoBet::Bet[2] == 1) repeat_frames.push_back(frame);  // consumed by the table next frame
  }
  const std::vector<int> expected = {13, 26, 39, 52, 65, 78,   // 0.2 s
                                     85, 92, 99, 106, 113,     // 0.1 s
                                     117, 121, 125};           // 0.05 s
  EXPECT_EQ(repeat_frames, expected);
  RunFrames(1);
  EXPECT_EQ(TextOf("Txt_Bet_2"), "14") << "each repeat is one step";
  Release();
  RunFrames(30);
  EXPECT_EQ(TextOf("Txt_Bet_2"), "14") << "released: no more repeats";
}

TEST_F(BetPanelTest, ATouchHeldOnTheButtonGivesTheTapAndTheRepeats) {
  host::Object* button = Find("BTN_Bet_6");
  ASSERT_NE(button, nullptr);
  const host::Vec3 at = button->WorldPosition();
  TouchDown(at.x, at.y);
  RunFrames(14);  // the first repeat at 13 frames, stepped in the next
  TouchUp(at.x, at.y);
  RunFrames(1);
  EXPECT_EQ(TextOf("Txt_Bet_6"), "2");
}

TEST_F(BetPanelTest, FirstStepEndsTheIdleChase) {
  RunFrames(10);
  ASSERT_EQ(ring().OpenFlow_PB, "PB_S1");
  Bet(1, 1);
  EXPECT_EQ(ring().OpenFlow_PB, "PB_End");
  EXPECT_EQ(LitLamps(), std::vector<int>{ring().Start_a});
}

// A bonus-lamp stop freezes the slots until the next spin, which plays the stake on the table.
TEST_F(BetPanelTest, BonusStopKeepsTheStakeForTheNextSpin) {
  Bet(0, 3);
  Bet(4, 2);
  SpinTo(6);  // lamp 6: a bonus lamp, no win: the happy party opens
  ASSERT_TRUE(RunUntilState("PA_DodevIvuz_0"));
  ASSERT_EQ(ZeDiData02::R_OnceMore, 2);
  Bet(0, 1);
  EXPECT_EQ(TextOf("Txt_Bet_0"), "3");
  // The bonus round ends without a score; the table goes on to the next spin.
  ASSERT_TRUE(RunUntilState("PA_DodevIvuz"));
  PlayFishUI::Bullet_Cnt = 1;
  ASSERT_TRUE(RunUntil([&] { return Click("BTN_Exit"); }));
  ASSERT_TRUE(RunUntilState("PA_Play"));
  EXPECT_EQ(TextOf("Txt_Bet_0"), "3");
  const int32_t before = credit();
  SpinTo(1);
  EXPECT_EQ(credit(), before - 5);
  EXPECT_EQ(ZeDiData02::R_OnceMore, 0) << "the next draw clears the marker";
}

}  // namespace
