#include <array>
#include <vector>

#include "tests/rules/rules_test_support.h"

namespace {

using zedi::testing::RulesTest;
using Bets = std::array<int32_t, ZeDiData02::kSlots>;

constexpr Bets kFlatOne = {1, 1, 1, 1, 1, 1, 1, 1};

// Every start lamp of the scan, and the lamp each request answers from it.
TEST_F(RulesTest, LampScanFindsFirstMatchUpTheRingOrFallsBackToLampTwo) {
  struct Case {
    int type_a, type_b;
    std::vector<std::pair<int, int>> start_to_lamp;
  };
  const std::vector<Case> cases = {
      {8, 8, {{0, 0}, {1, 0}, {23, 0}}},
      {8, 0, {{0, 2}, {13, 2}}},                       // no lamp: fallback
      {9, 9, {{7, 6}, {6, 6}}},
      {10, 10, {{19, 18}}},
      {1, 0, {{2, 8}, {8, 8}, {9, 14}, {15, 20}, {20, 20}, {21, 8}}},
      {2, 0, {{23, 23}, {0, 2}, {2, 2}, {3, 23}, {22, 23}}},
      {3, 3, {{3, 3}, {4, 15}, {15, 15}, {16, 3}}},
      {4, 4, {{0, 22}, {23, 22}}},
      {5, 0, {{4, 2}}},
      {2, 2, {{10, 2}}},
  };
  for (const Case& c : cases) {
    for (const auto& [start, lamp] : c.start_to_lamp) {
      random.Push(start);
      EXPECT_EQ(ZeDiData02::get_LightNum(random, c.type_a, c.type_b), lamp)
          << "request (" << c.type_a << ", " << c.type_b << ") from lamp " << start;
    }
  }
}

struct DrawCase {
  const char* name;
  std::vector<int> draws;  // every draw of the spin, rates last
  int lamp;
  bool train;
  int counter_after;
};

TEST_F(RulesTest, FirstDrawPicksTheBranch) {
  const std::vector<DrawCase> cases = {
      {"a=0 asks (8,8)", {0, 5, 0, 0}, 0, false, 5},
      {"a=15 asks (8,8)", {15, 9, 0, 0}, 0, false, 5},
      {"a=16 asks (8,0), falls back", {16, 0, 0, 0}, 2, false, 5},
      {"a=29 asks (8,0), falls back", {29, 20, 0, 0}, 2, false, 5},
      {"a=30 train", {30, 1, 3, 40, 0, 0}, 8, true, 40},
      {"a=49 train", {49, 1, 3, 25, 0, 0}, 8, true, 25},
      {"b=4 bonus lamp 6", {50, 4, 11, 0, 0}, 6, false, 4},
      {"b=5 bonus lamp 18", {299, 5, 0, 0, 0}, 18, false, 4},
      {"b=10 direct lamp", {50, 10, 1, 0, 0}, 1, false, 4},
      {"b=34 direct lamp", {50, 34, 22, 0, 0}, 22, false, 4},
      {"b=35 asks (t,0)", {50, 35, 4, 6, 0, 0}, 11, false, 4},
      {"b=79 asks (t,0)", {50, 79, 1, 0, 0, 0}, 8, false, 4},
      {"b=80 asks (t,t)", {50, 80, 3, 4, 0, 0}, 15, false, 4},
      {"b=99 asks (t,t)", {50, 99, 4, 0, 0, 0}, 22, false, 4},
  };
  for (const DrawCase& c : cases) {
    ZeDiData02::Reset();
    ZeDiData02::TrainLight_Cnt = 5;
    random.Clear();
    for (int d : c.draws) random.Push(d);
    ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 8)) << c.name;
    EXPECT_EQ(random.Pending(), 0u) << c.name << ": draws made differ from the script";
    EXPECT_EQ(ZeDiData02::R_LightNum, c.lamp) << c.name;
    EXPECT_EQ(ZeDiData02::IsTrainLight, c.train) << c.name;
    EXPECT_EQ(ZeDiData02::TrainLight_Cnt, c.counter_after) << c.name;
    EXPECT_EQ(ZeDiData02::R_Start_Ok, 1) << c.name;
  }
}

TEST_F(RulesTest, TrainsWrapRoundLampZeroAndReArmTheCounter) {
  ZeDiData02::TrainLight_Cnt = 7;
  random.Push({31, 2, 0, 59, 1, 2});  // train, head (2,0) scanned from lamp 0: lamp 2
  ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 8));
  EXPECT_TRUE(ZeDiData02::IsTrainLight);
  EXPECT_EQ(ZeDiData02::R_LightNum5, (std::array<int32_t, 5>{2, 1, 0, 23, 22}));
  EXPECT_EQ(ZeDiData02::R_LightNum, 2);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 59);
  EXPECT_FALSE(prefs.HasKey("TrainLight_Cnt")) << "the table stores the counter with the spin's result";
  EXPECT_EQ(ZeDiData02::R_Rate1, 1);
  EXPECT_EQ(ZeDiData02::R_Rate2, 2);
  // Symbols 2, 1, 8, 2, 4 at Rate1 = 7: 7 + 2 + 100 + 7 + 7.
  EXPECT_EQ(ZeDiData02::GetWinScore(kFlatOne), 0);
  EXPECT_EQ(ZeDiData02::R_WinScore, 123);

  // The next spin without a train clears the train lamps.
  random.Push({0, 0, 0, 0});
  ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 8));
  EXPECT_FALSE(ZeDiData02::IsTrainLight);
  EXPECT_EQ(ZeDiData02::R_LightNum5, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
}

TEST_F(RulesTest, CounterRunsOutThenForcesATrainOnlyOnHighFirstDraws) {
  ZeDiData02::TrainLight_Cnt = 1;
  random.Push({50, 10, 5, 0, 0});  // ordinary spin: counter 1 -> 0
  ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 1));
  EXPECT_FALSE(ZeDiData02::IsTrainLight);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 0);

  random.Push({20, 0, 0, 0});  // a low first draw leaves the run-out counter alone
  ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 1));
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 0);

  random.Push({50, 1, 0, 33, 0, 0});  // forced train, head (1,0) from lamp 0 -> 8
  ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 1));
  EXPECT_TRUE(ZeDiData02::IsTrainLight);
  EXPECT_EQ(ZeDiData02::R_LightNum5, (std::array<int32_t, 5>{8, 7, 6, 5, 4}));
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 33);
  EXPECT_EQ(prefs.SaveCount(), 0) << "the draws write nothing: the table stores the counter";
  // Symbols 1, 3, 9, 4, 6: lamp 6 behind the head pays nothing and opens nothing.
  EXPECT_EQ(ZeDiData02::GetWinScore(kFlatOne), 0);
  EXPECT_EQ(ZeDiData02::R_WinScore, 2 + 5 + 0 + 5 + 20);
}

TEST_F(RulesTest, StoredNegativeCounterCountsAsRunOut) {
  ZeDiData02::TrainLight_Cnt = -4;
  random.Push({299, 6, 2, 30, 0, 0});  // train, head (6,0) has no lamp: 2
  ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 1));
  EXPECT_TRUE(ZeDiData02::IsTrainLight);
  EXPECT_EQ(ZeDiData02::R_LightNum, 2);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 30);
}

TEST_F(RulesTest, PayoutTableBySymbolAndMultiplier) {
  const Bets bets = {11, 12, 13, 14, 15, 16, 17, 18};
  struct PayCase {
    int lamp, rate1, rate2, pay, once_more;
  };
  const std::vector<PayCase> cases = {
      {1, 2, 2, 22, 0},      // symbol 1: x2 whatever the rates
      {2, 0, 2, 60, 0},      // symbol 2: 12 x 5
      {3, 1, 0, 91, 0},      // symbol 3: 13 x 7
      {5, 2, 0, 140, 0},     // symbol 4: 14 x 10
      {9, 2, 0, 300, 0},     // symbol 5: 15 x 20
      {4, 0, 1, 480, 0},     // symbol 6: 16 x 30
      {12, 0, 2, 680, 0},    // symbol 7: 17 x 40
      {0, 0, 0, 1800, 0},    // symbol 8: x100
      {6, 2, 2, 0, 2},       // bonus lamps pay nothing and open the bonus
      {18, 2, 2, 0, 1},
  };
  for (const PayCase& c : cases) {
    ZeDiData02::Reset();
    ZeDiData02::R_LightNum = c.lamp;
    ZeDiData02::R_Rate1 = c.rate1;
    ZeDiData02::R_Rate2 = c.rate2;
    EXPECT_EQ(ZeDiData02::GetWinScore(bets), c.once_more) << "lamp " << c.lamp;
    EXPECT_EQ(ZeDiData02::R_WinScore, c.pay) << "lamp " << c.lamp;
  }
  // Only the bet on the stop lamp's own symbol pays: five points on slot 8 and a stop on lamp 0.
  ZeDiData02::Reset();
  ZeDiData02::R_LightNum = 0;
  EXPECT_EQ(ZeDiData02::GetWinScore({0, 0, 0, 0, 0, 0, 0, 5}), 0);
  EXPECT_EQ(ZeDiData02::R_WinScore, 500);
  ZeDiData02::Reset();
  ZeDiData02::R_LightNum = 1;
  ZeDiData02::GetWinScore({0, 0, 0, 0, 0, 0, 0, 5});
  EXPECT_EQ(ZeDiData02::R_WinScore, 0);
}

TEST_F(RulesTest, SpinAfterBonusClearsItAndIsNeverRefused) {
  ZeDiData02::R_OnceMore = 2;
  ZeDiData02::Compare_Lv = 4;
  random.Push({0, 0, 0, 0});
  EXPECT_TRUE(ZeDiData02::GetSoloGameResult(random, 200000));
  EXPECT_EQ(ZeDiData02::R_OnceMore, 0);
  EXPECT_EQ(ZeDiData02::Compare_Lv, 0);

  // A bet over the ceiling is refused with no draw; the gamble level still resets.
  ZeDiData02::Compare_Lv = 3;
  ZeDiData02::R_LightNum = 17;
  ZeDiData02::R_Start_Ok = 0;
  EXPECT_FALSE(ZeDiData02::GetSoloGameResult(random, 100001));
  EXPECT_EQ(ZeDiData02::Compare_Lv, 0);
  EXPECT_EQ(ZeDiData02::R_LightNum, 17);
  EXPECT_EQ(ZeDiData02::R_Start_Ok, 0);
  random.Push({0, 0, 0, 0});
  EXPECT_TRUE(ZeDiData02::GetSoloGameResult(random, 100000)) << "the ceiling itself is allowed";
}

}  // namespace
