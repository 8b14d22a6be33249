#include <string>
#include <vector>

#include "tests/rules/rules_test_support.h"

namespace {

using zedi::testing::RulesTest;

std::vector<int32_t> Load(host::Prefs& prefs, host::Log& log, std::vector<int32_t> fish = std::vector<int32_t>(16, 0)) {
  ZeDiData02::LoadMyFish(prefs, log, fish);
  return fish;
}

std::vector<int32_t> Counts(std::initializer_list<int32_t> head) {
  std::vector<int32_t> v(head);
  v.resize(16, 0);
  return v;
}

TEST_F(RulesTest, SavedFishReadBackWholeAndSavedAtOnce) {
  std::vector<int32_t> fish(16, 0);
  fish[0] = 2;
  fish[2] = 1;
  fish[15] = 9999;
  ZeDiData02::SaveMyFish(prefs, log, fish);
  EXPECT_EQ(prefs.GetString("MyFish"), "2,0,1,0,0,0,0,0,0,0,0,0,0,0,0,9999");
  EXPECT_EQ(prefs.SaveCount(), 1);
  EXPECT_EQ(Load(prefs, log), fish);
  EXPECT_TRUE(log.Contains("SaveMyFish: 2,0,1,0,0,0,0,0,0,0,0,0,0,0,0,9999"));
}

TEST_F(RulesTest, MissingFishKeyIsWrittenWithTheCurrentCounts) {
  EXPECT_EQ(Load(prefs, log), std::vector<int32_t>(16, 0));
  EXPECT_EQ(prefs.GetString("MyFish"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(prefs.SaveCount(), 1);
}

TEST_F(RulesTest, StoredFishPartsFillKindsInOrder) {
  struct Case {
    const char* stored;
    std::vector<int32_t> counts;
    size_t bad_parts;
  };
  const std::vector<Case> cases = {
      {"3,1,4", Counts({3, 1, 4}), 0},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 0},
      // A count above what a kind holds reads as a full kind, however long its digits.
      {"0007,9999,10000,-1,+2, 3,x,,4.5,99999999999999999999,00010000,009999",
       Counts({7, 9999, 9999, 0, 0, 0, 0, 0, 0, 9999, 9999, 9999}), 9},
      {"", Counts({}), 1},
      {"5,", Counts({5}), 1},
  };
  for (const Case& c : cases) {
    log.ClearCapture();
    prefs.SetString("MyFish", c.stored);
    EXPECT_EQ(Load(prefs, log), c.counts) << c.stored;
    size_t warnings = 0;
    for (const std::string& line : log.Lines()) warnings += line.rfind("MyFish part ", 0) == 0;
    EXPECT_EQ(warnings, c.bad_parts) << c.stored;
  }
  // Kinds without a part keep what they had; a short array grows to the sixteen kinds.
  prefs.SetString("MyFish", "1");
  std::vector<int32_t> shorter = {9, 9};
  ZeDiData02::LoadMyFish(prefs, log, shorter);
  EXPECT_EQ(shorter, Counts({1, 9}));
}

TEST_F(RulesTest, HugeOrHostileFishTextsLoadSafely) {
  std::string million;
  million.reserve(2'000'000);
  for (int i = 0; i < 1'000'000; ++i) million += "1,";
  prefs.SetString("MyFish", million);
  EXPECT_EQ(Load(prefs, log), std::vector<int32_t>(16, 1));
  for (const std::string& line : log.Lines()) EXPECT_LT(line.size(), 1000u) << "the log gets a prefix only";

  prefs.SetString("MyFish", std::string(100000, '9'));
  EXPECT_EQ(Load(prefs, log), Counts({9999}));

  // A negative count is written as it is and reads back as 0 with a logged line.
  std::vector<int32_t> odd(16, 0);
  odd[1] = -3;
  ZeDiData02::SaveMyFish(prefs, log, odd);
  EXPECT_EQ(Load(prefs, log), std::vector<int32_t>(16, 0));
  // A store holding an integer under the key reads as missing and is rewritten.
  prefs.SetInt("MyFish", 12);
  EXPECT_EQ(Load(prefs, log), std::vector<int32_t>(16, 0));
  EXPECT_EQ(prefs.GetString("MyFish"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

}  // namespace
