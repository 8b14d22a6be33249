#include <limits>
#include <vector>

#include "tests/rules/rules_test_support.h"

namespace {

using zedi::testing::RulesTest;

// The draw r < odds wins: r = odds - 1 is the last winning value, r = odds the first losing one.
TEST_F(RulesTest, GambleOddsFollowTheLevelTable) {
  const std::vector<int> odds = {55, 40, 30, 45, 30, 40, 30, 20, 30, 20, 10};
  for (int level = 0; level <= 10; ++level) {
    for (const bool last_win : {true, false}) {
      ZeDiData02::Reset();
      ZeDiData02::Compare_Lv = level;
      ZeDiData02::AllWinScore = 100;
      random.Push({last_win ? odds[level] - 1 : odds[level], last_win ? 7 : 2});
      ZeDiData02::GetSoloCompare(random, 1);
      EXPECT_EQ(ZeDiData02::AllWinScore, last_win ? 200 : 0) << "level " << level;
    }
  }
  // A stray level beyond the table plays at the last entry instead of reading past it.
  ZeDiData02::Reset();
  ZeDiData02::Compare_Lv = 25;
  ZeDiData02::AllWinScore = 100;
  random.Push({9, 7});
  ZeDiData02::GetSoloCompare(random, 1);
  EXPECT_EQ(ZeDiData02::AllWinScore, 200);
}

TEST_F(RulesTest, GambleResultDigitAndSides) {
  struct Case {
    int call, r, digit;
    int meter_after, shown_digit, side_up;
  };
  const std::vector<Case> cases = {
      {1, 0, 9, 200, 9, 1},   // Big, right: digit from [5, 10)
      {1, 99, 4, 0, 4, 2},    // Big, wrong: digit from [0, 5)
      {2, 54, 0, 200, 0, 2},  // Small, right: digit from [0, 5)
      {2, 55, 5, 0, 5, 1},    // Small, wrong: digit from [5, 10)
  };
  for (const Case& c : cases) {
    ZeDiData02::Reset();
    ZeDiData02::AllWinScore = 100;
    random.Push({c.r, c.digit});
    ZeDiData02::GetSoloCompare(random, c.call);
    EXPECT_EQ(ZeDiData02::AllWinScore, c.meter_after);
    EXPECT_EQ(ZeDiData02::Compare_Num, c.shown_digit);
    EXPECT_EQ(ZeDiData02::MyCompare, c.call);
    EXPECT_EQ(ZeDiData02::MyCompare_sw, 1);
    EXPECT_EQ(ZeDiData02::Run_Compare1, 12);
    // The light code says whether the side that came up differs from the start light (Small).
    EXPECT_EQ(ZeDiData02::R_Compare, c.side_up == 1 ? 1 : 2);
  }
}

// Twelve fast toggles end where they began; the slow ones must end on the side that came up.
TEST_F(RulesTest, LightCountsAlwaysEndOnTheSideThatCameUp) {
  for (const bool start_big : {false, true}) {
    for (const int call : {1, 2}) {
      for (const bool right : {false, true}) {
        ZeDiData02::Reset();
        ZeDiData02::AllWinScore = 50;
        ZeDiData02::Start_Compare_sw = start_big;
        random.Push({right ? 0 : 99, call == 1 ? (right ? 5 : 0) : (right ? 0 : 5)});
        ZeDiData02::GetSoloCompare(random, call);
        const bool came_up_big = ZeDiData02::Compare_Num >= 5;
        const int toggles = ZeDiData02::Run_Compare1 + ZeDiData02::Run_Compare2;
        EXPECT_TRUE(toggles == 12 + 5 || toggles == 12 + 6);
        const bool last_big = (toggles % 2 == 1) ? !start_big : start_big;
        EXPECT_EQ(last_big, came_up_big) << "start " << start_big << " call " << call << " right " << right;
      }
    }
  }
  // The named cases: Big comes up with the Big light lit at the start -> 12 + 6; with Small lit -> 12 + 5.
  ZeDiData02::Reset();
  ZeDiData02::Start_Compare_sw = true;
  ZeDiData02::MyCompare = 1;
  ZeDiData02::Proc_Compare(100);
  EXPECT_EQ(ZeDiData02::Run_Compare2, 6);
  ZeDiData02::Start_Compare_sw = false;
  ZeDiData02::Proc_Compare(100);
  EXPECT_EQ(ZeDiData02::Run_Compare2, 5);
  // A lost Small call means Big came up.
  ZeDiData02::MyCompare = 2;
  ZeDiData02::Proc_Compare(-100);
  EXPECT_EQ(ZeDiData02::R_Compare, 1);
  EXPECT_EQ(ZeDiData02::Run_Compare2, 5);
}

TEST_F(RulesTest, StreakWinsDoubleTheMeterAndStopAtTheLargestValue) {
  ZeDiData02::AllWinScore = 1 << 30;
  random.Push({0, 5});
  ZeDiData02::GetSoloCompare(random, 1);
  EXPECT_EQ(ZeDiData02::AllWinScore, std::numeric_limits<int32_t>::max());
  random.Push({0, 5});
  ZeDiData02::GetSoloCompare(random, 1);
  EXPECT_EQ(ZeDiData02::AllWinScore, std::numeric_limits<int32_t>::max());
}

}  // namespace
