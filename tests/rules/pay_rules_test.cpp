/*
 * Checks the pay table that SymbolPays derives from the payout rule, and that deriving it leaves
 * the current spin's static state as it was.
 */
#include <vector>

#include "rules/pay_rules.h"
#include "tests/rules/rules_test_support.h"

namespace {

using zedi::testing::RulesTest;

TEST_F(RulesTest, SymbolPaysAreReadOffThePayoutAndLeaveTheSpinAlone) {
  // Values unlike a reset machine's, so a call that cleared or overwrote the spin would show
  // below.
  ZeDiData02::R_LightNum = 17;
  ZeDiData02::R_WinScore = 345;
  ZeDiData02::R_Rate1 = 2;
  ZeDiData02::IsTrainLight = true;
  const std::vector<SymbolPay> pays = SymbolPays();
  // Stops here on a wrong size, since the loop indexes both eight-entry tables by it.
  ASSERT_EQ(pays.size(), 8u);
  const std::vector<std::vector<int32_t>> multipliers = {{2},          {5, 7, 10},   {5, 7, 10},   {5, 7, 10},
                                                         {20, 30, 40}, {20, 30, 40}, {20, 30, 40}, {100}};
  // These add up to 22; bonus lamps 6 and 18 complete the ring of 24.
  const std::vector<int32_t> lamps = {4, 4, 4, 4, 2, 2, 1, 1};
  for (size_t i = 0; i < pays.size(); ++i) {
    EXPECT_EQ(pays[i].symbol, static_cast<int32_t>(i + 1));
    EXPECT_EQ(pays[i].multipliers, multipliers[i]) << "symbol " << i + 1;
    EXPECT_EQ(pays[i].lamps, lamps[i]) << "symbol " << i + 1;
  }
  EXPECT_EQ(ZeDiData02::R_LightNum, 17);
  EXPECT_EQ(ZeDiData02::R_WinScore, 345);
  EXPECT_EQ(ZeDiData02::R_Rate1, 2);
  EXPECT_TRUE(ZeDiData02::IsTrainLight);
}

}  // namespace
