// A rewarded video may pay in any state of the table. It must add its 3000 to what the
// store already holds for the spin under way, never store the bare credit over a win that
// is still on the meter or in the count.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdmobInfo.h"
#include "ads/VideoAdsInfo.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

// The state the reward comes in, and how the table gets there.
enum class Moment { kWinOnTheMeter, kGambleLightsRunning, kCountUnderWay, kRingRunning };

class RewardTest : public TableTest, public ::testing::WithParamInterface<Moment> {
 protected:
  // Win 100 on a real spin: 50 on slot 0 and a stop on lamp 1; the store then holds the win.
  void Win100() {
    Bet(0, 50);
    SpinTo(1);
    ASSERT_TRUE(RunUntilState("PA_Compare"));
  }
  std::string Reach(Moment m) {
    switch (m) {
      case Moment::kWinOnTheMeter:
        Win100();
        return "PA_Compare";
      case Moment::kGambleLightsRunning:
        Win100();
        random().Clear();
        random().Push({0, 7});  // a right call: the meter doubles at the press
        EXPECT_TRUE(Click("BTN_Big"));
        return "PA_Compare_1";
      case Moment::kCountUnderWay:
        Win100();
        EXPECT_TRUE(Click("BTN_WinScore"));
        RunFrames(30);
        return "Add_WinScore";
      case Moment::kRingRunning:
        Bet(0, 10);
        SpinTo(1);
        return "PA_RunLight";
    }
    return "";
  }
};

TEST_P(RewardTest, AddsToWhatTheStoreHolds) {
  const std::string at = Reach(GetParam());
  ASSERT_EQ(state(), at);
  const int before = stored_credit();
  ASSERT_NE(before, credit()) << "the case must have points beyond the credit";
  for (bool network_a : {true, false}) {
    const int held = stored_credit();
    if (network_a) AdmobInfo::IsVideoShowed = "Show_Ok";
    else VideoAdsInfo::Ads_Flow = "ShowAds_OK";
    RunFrames(1);
    ASSERT_EQ(state(), at);
    EXPECT_EQ(stored_credit(), held + 3000) << (network_a ? "network A" : "network B");
    ASSERT_TRUE(Click("MyBTN_OK"));  // the notice holds the table until it is read
  }
  EXPECT_EQ(stored_credit(), before + 6000);
}

std::string MomentName(const ::testing::TestParamInfo<Moment>& info) {
  switch (info.param) {
    case Moment::kWinOnTheMeter: return "WinOnTheMeter";
    case Moment::kGambleLightsRunning: return "GambleLightsRunning";
    case Moment::kCountUnderWay: return "CountUnderWay";
    case Moment::kRingRunning: return "RingRunning";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(States, RewardTest,
                         ::testing::Values(Moment::kWinOnTheMeter, Moment::kGambleLightsRunning,
                                           Moment::kCountUnderWay, Moment::kRingRunning),
                         MomentName);

}  // namespace
