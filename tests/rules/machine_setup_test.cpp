/*
 * Runs the rule layer's table set-up against a memory-only store and scripted draws, then checks
 * the machine and server records, the credit and the train counter it leaves. Stored values go in
 * first, SetUpTable runs, and both the static state and the store are read back. Each set-up takes
 * one scripted draw, used or not.
 */
#include <vector>

#include "tests/rules/rules_test_support.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::RulesTest;

TEST_F(RulesTest, SetUpFillsTheRecordsAndSettings) {
  prefs.SetInt("Korvisa_Credit", 10000);
  prefs.SetInt("TrainLight_Cnt", 4);
  ZeDiData02::Compare_Lv = 3;
  ZeDiData02::Light_Compare_sw = true;
  ZeDiData02::AllWinScore = 40;
  // The 7 is drawn even though the stored 4 replaces it; without this push the set-up would have
  // no scripted draw to take.
  random.Push(7);
  ZeDiData02::SetUpTable(random, prefs);
  // A second visit keeps the gamble where the first left it.
  EXPECT_EQ(ZeDiData02::Compare_Lv, 3);
  EXPECT_TRUE(ZeDiData02::Light_Compare_sw);
  EXPECT_EQ(ZeDiData02::AllWinScore, 40);
  EXPECT_EQ(ZeDiData02::ZeDiMbr.SCoin, 0);
  EXPECT_EQ(ZeDiData02::ZeDiMbr.BuyCoin, 999);
  const ZeDiMa_Data& m = ZeDiData02::MyZeDiMa;
  EXPECT_EQ(m.CM_No, 88);
  EXPECT_EQ(m.CM_NikeName, "Play01");
  EXPECT_EQ(m.CM_Type, 2);
  EXPECT_EQ(m.CM_JPA, 1000);
  EXPECT_EQ(m.CM_JPB, 2000);
  EXPECT_EQ(m.M_Sn, 1);
  EXPECT_EQ(m.Credit, 10000);
  const ZeDi_ServerData& s = ZeDiData02::ZeDiSData;
  EXPECT_EQ(s.CO_MachineCnt, 1);
  EXPECT_EQ(ZeDiData02::ZeDiMa.size(), 1u);
  EXPECT_EQ(s.CO_BetMax, 792);
  EXPECT_EQ(s.CO_BetMin, 10);
  EXPECT_EQ(s.CO_OneBet, 1);
  EXPECT_EQ(s.CO_OpenMaCnt, 1);
  EXPECT_EQ(s.All_Jackpot, 200000);
  EXPECT_EQ(s.All_Jp777, 100000);
  EXPECT_EQ(s.All_JpStar, 50000);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 4) << "the stored counter replaces the draw";
}

TEST_F(RulesTest, StoredCreditBelow720IsToppedUpAndSaved) {
  struct Case {
    bool stored;
    int value;
    int credit;
    bool written;
  };
  // 720 is the lowest credit kept. 719 becomes 5000 outright, not 719 plus 5000, and the last row
  // is a missing key.
  const std::vector<Case> cases = {
      {true, 720, 720, false},   {true, 721, 721, false}, {true, 719, 5000, true},
      {true, 0, 5000, true},     {true, -50, 5000, true}, {false, 0, 5000, true},
  };
  for (const Case& c : cases) {
    // A new store for each case, so the missing-key row can't find an earlier credit.
    host::Prefs store;
    if (c.stored) {
      store.SetInt("Korvisa_Credit", c.value);
      store.Save();
    }
    // With the counter already stored, only a credit top-up can raise the save count.
    store.SetInt("TrainLight_Cnt", 3);
    store.Save();
    const int saves = store.SaveCount();
    random.Push(2);
    ZeDiData02::SetUpTable(random, store);
    EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, c.credit) << c.value;
    EXPECT_EQ(store.GetInt("Korvisa_Credit"), c.stored && !c.written ? c.value : c.credit) << c.value;
    EXPECT_EQ(store.SaveCount(), saves + (c.written ? 1 : 0)) << "a write is saved at once: " << c.value;
  }
}

TEST_F(RulesTest, MissingTrainCounterIsDrawnAndStored) {
  prefs.SetInt("Korvisa_Credit", 8000);
  random.Push(9);  // the highest value of [2, 10)
  ZeDiData02::SetUpTable(random, prefs);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 9);
  EXPECT_EQ(prefs.GetInt("TrainLight_Cnt"), 9);

  // A stored 0 is taken as it is: the spin's high first draw then lights a train.
  prefs.SetInt("TrainLight_Cnt", 0);
  random.Push(5);
  ZeDiData02::SetUpTable(random, prefs);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 0);
  // The stored 0 makes the 50 start a train; 1 and 0 find its head at lamp 8, 44 re-arms the
  // counter, and the last two are the rates.
  random.Push({50, 1, 0, 44, 0, 0});
  ASSERT_TRUE(ZeDiData02::GetSoloGameResult(random, 1));
  EXPECT_TRUE(ZeDiData02::IsTrainLight);
}

}  // namespace
