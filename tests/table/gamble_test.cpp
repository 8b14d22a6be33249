#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

class GambleTest : public TableTest {
 protected:
  // Win 100 on a real spin: 50 on slot 0 and a stop on lamp 1.
  void Win100() {
    Bet(0, 50);
    SpinTo(1);
    ASSERT_TRUE(RunUntilState("PA_Compare"));
    ASSERT_EQ(ZeDiData02::AllWinScore, 100);
  }
  // Runs the light show to its end, counting the toggles of the lit side.
  int RunShow() {
    int toggles = 0;
    bool lit = ZeDiData02::Light_Compare_sw;
    for (int i = 0; i < 2000 && state().rfind("PA_Compare_", 0) == 0 && state() != "PA_Compare_OK1"; ++i) {
      RunFrames(1);
      if (ZeDiData02::Light_Compare_sw != lit) ++toggles;
      lit = ZeDiData02::Light_Compare_sw;
      if (state() == "PA_Compare_OK") break;
    }
    return toggles;
  }
};

TEST_F(GambleTest, WonGambleDoublesTheMeterAndOffersItAgainAfterOneAndAHalfSeconds) {
  Win100();
  random().Clear();
  random().Push({0, 7});  // right call (0 < 55), digit 7
  ASSERT_TRUE(Click("BTN_Big"));
  EXPECT_EQ(state(), "PA_Compare_1");
  EXPECT_EQ(ZeDiData02::AllWinScore, 200) << "the meter changes at the press";
  EXPECT_EQ(TextOf("Txt_WinScore"), "100") << "the text waits for the result";
  RunShow();
  ASSERT_TRUE(RunUntilState("PA_Compare_OK1", 5));
  EXPECT_TRUE(table().Light_Big->enabled);
  EXPECT_FALSE(table().Light_Small->enabled);
  EXPECT_EQ(TextOf("Txt_BigSmall"), "7");
  EXPECT_EQ(TextOf("Txt_WinScore"), "200");
  EXPECT_EQ(mixer().PlayCount("Audio/HaveWin1"), 1);
  EXPECT_EQ(ZeDiData02::Compare_Lv, 1);
  const double shown = table().NowTimer;
  RunUntil([&] { return now() - shown >= 1.5 - 1e-9; });
  EXPECT_EQ(state(), "PA_Compare_OK1");
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Compare");
}

// Lost: meter cleared at once, the digit's side lit at the end, straight to "PA_Ini" even
// under auto-play (no "AutoPlayDelay").
TEST_F(GambleTest, LostGambleClearsTheMeterAndGoesOnAtOnceEvenUnderAutoPlay) {
  Win100();
  ASSERT_TRUE(Click("MyBtn_Auto"));
  random().Clear();
  random().Push({99, 6});  // Small called, wrong: a Big digit
  ASSERT_TRUE(Click("BTN_Small"));
  EXPECT_EQ(ZeDiData02::AllWinScore, 0);
  RunShow();
  EXPECT_EQ(state(), "PA_Compare_OK");
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Ini");
  EXPECT_TRUE(table().Light_Big->enabled);
  EXPECT_EQ(TextOf("Txt_BigSmall"), "6");
  EXPECT_EQ(TextOf("Txt_WinScore"), "0");
  EXPECT_EQ(mixer().PlayCount("Audio/Stop"), 1);
  EXPECT_FALSE(log().Contains("PA_Compare_OK-->AutoPlayDelay"));
  EXPECT_TRUE(log().Contains("PA_Compare_OK-->PA_Ini"));
}

// Twelve fast toggles, then five or six slow ones, so the lit side always matches the digit.
TEST_F(GambleTest, LightShowEndsOnTheSideThatCameUp) {
  struct Case {
    bool big_lit_at_start;
    int call, r, digit;
    int toggles;
  };
  const std::vector<Case> cases = {
      {true, 1, 0, 8, 18},   // Big lit, Big came up: 12 + 6
      {false, 1, 0, 8, 17},  // Small lit, Big came up: 12 + 5
      {true, 2, 0, 3, 17},   // Big lit, Small came up
      {false, 2, 99, 9, 17}, // Small lit, Small called wrong: Big came up
  };
  for (const Case& c : cases) {
    ZeDiData02::AllWinScore = 100;
    ZeDiData02::Compare_Lv = 0;
    ZeDiData02::Light_Compare_sw = c.big_lit_at_start;
    PlayZeDiGame02::PlayFlow_A = "PA_Compare";
    random().Clear();
    random().Push({c.r, c.digit});
    if (c.call == 1) table().BTN_Big();
    else table().BTN_Small();
    EXPECT_EQ(RunShow(), c.toggles);
    EXPECT_EQ(ZeDiData02::Light_Compare_sw, c.digit >= 5) << "digit " << c.digit;
    EXPECT_EQ(table().Light_Big->enabled, c.digit >= 5);
    EXPECT_EQ(table().Light_Small->enabled, c.digit < 5);
  }
}

// A meter above half the 32-bit range could not be doubled: only collecting is offered.
TEST_F(GambleTest, MeterTooLargeToDoubleCanOnlyBeCollected) {
  ZeDiData02::AllWinScore = 1073741824;
  PlayZeDiGame02::PlayFlow_A = "PA_Compare";
  random().Clear();
  random().Push({0, 7});
  ASSERT_TRUE(Click("BTN_Big"));
  ASSERT_TRUE(Click("BTN_Small"));
  EXPECT_EQ(state(), "PA_Compare");
  EXPECT_EQ(ZeDiData02::AllWinScore, 1073741824);
  EXPECT_EQ(random().Pending(), 2u) << "nothing was drawn";
  ZeDiData02::AllWinScore = 1073741823;  // the largest meter that still doubles within range
  ASSERT_TRUE(Click("BTN_Big"));
  EXPECT_EQ(state(), "PA_Compare_1");
  EXPECT_EQ(ZeDiData02::AllWinScore, 2147483646);
}

TEST_F(GambleTest, BigAndSmallDoNothingOutsideTheWinState) {
  for (const char* s : {"PA_Play", "PA_RunLight", "PA_Compare_1", "PA_Compare_2", "Add_WinScore", "PA_Compare_OK1"}) {
    PlayZeDiGame02::PlayFlow_A = s;
    ZeDiData02::AllWinScore = 100;
    table().BTN_Big();
    table().BTN_Small();
    EXPECT_EQ(state(), s);
    EXPECT_EQ(ZeDiData02::AllWinScore, 100) << s;
  }
}

}  // namespace
