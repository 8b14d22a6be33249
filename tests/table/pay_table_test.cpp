/*
 * Opens the pay table panel over a running table and checks its texts in both languages, and
 * checks the long-run return it quotes against the exact model. The figure is worked out on the
 * table's first frame, so whatever it depends on has to be in place before the fixture's SetUp
 * runs. The tests also play a spin beside it, to show that the calculation leaves the game's own
 * counter and draws alone, and that a failed calculation costs the panel its figure but not the
 * game its spin.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "rules/GsData.h"
#include "table/Cs_PayTable.h"
#include "tests/table/table_fixture.h"
#include "tools/zedi_math/exact.h"

namespace {

using zedi::testing::TableTest;

class PayTableTest : public TableTest {
 protected:
  // Dereferences what it finds, so the open table must hold a PayTable object with this component.
  Cs_PayTable& pay() { return *Find("PayTable")->Get<Cs_PayTable>(); }
  bool Contains(const std::string& object, const std::string& part) {
    return TextOf(object).find(part) != std::string::npos;
  }
};

TEST_F(PayTableTest, QuestionButtonOpensThePanelInEitherLanguage) {
  EXPECT_FALSE(Active("PayTableUI"));
  GsData::LanguageMode = 1;
  ASSERT_TRUE(Click("BTN_PayTable"));
  EXPECT_TRUE(Active("PayTableUI"));
  EXPECT_EQ(TextOf("Txt_PayTitle"), "PAY TABLE");
  // Row by row: symbol, its pays, the lamps carrying it.
  const char* rows[][3] = {{"1", "x2", "4 lamps"}, {"2", "x5 / x7 / x10", "4 lamps"},
                           {"6", "x20 / x30 / x40", "2 lamps"}, {"8", "x100", "1 lamp"}};
  // The symbol number in column 0 is both the end of each text object's name and the text expected
  // in the first column.
  for (const auto& row : rows) {
    EXPECT_EQ(TextOf(std::string("Txt_PayNo_") + row[0]), row[0]);
    EXPECT_EQ(TextOf(std::string("Txt_PayPays_") + row[0]), row[1]);
    EXPECT_EQ(TextOf(std::string("Txt_PayLamps_") + row[0]), row[2]);
  }
  EXPECT_TRUE(Contains("Txt_PayRules", "pay x5, x7 or x10"));
  // The chances rise and fall again along a streak: every one is named, none said to fall.
  EXPECT_TRUE(Contains("Txt_PayRules", "in turn:\n55%, 40%, 30%, 45%, 30%, 40%,\n30%, 20%, 30%, 20%, then 10%"));
  EXPECT_FALSE(Contains("Txt_PayRules", "falls"));
  EXPECT_FALSE(Contains("Txt_PayRules", "B lamps")) << "no lamp is marked B";
  EXPECT_TRUE(Contains("Txt_PayRules", "fish medal and pearl shell lamps"));
  EXPECT_TRUE(Contains("Txt_PayReturn", "Return for 1 on every slot: "));
  ASSERT_TRUE(Click("BTN_PayTableClose"));
  EXPECT_FALSE(Active("PayTableUI"));

  // The language changes while the panel is closed, so opening it again has to replace texts
  // already filled in English.
  GsData::LanguageMode = 0;
  ASSERT_TRUE(Click("BTN_PayTable"));
  EXPECT_EQ(TextOf("Txt_PayTitle"), "賠率表");
  EXPECT_EQ(TextOf("Txt_PayLamps_1"), "4 燈");
  EXPECT_EQ(TextOf("Txt_PayLamps_8"), "1 燈");
  EXPECT_EQ(TextOf("Txt_PayPays_8"), "x100");
  EXPECT_TRUE(Contains("Txt_PayRules", "火車"));
  EXPECT_TRUE(Contains("Txt_PayRules", "金魚徽章燈與珍珠貝燈"));
  EXPECT_TRUE(Contains("Txt_PayRules", "依序為：\n55%、40%、30%、45%、30%、40%、\n30%、20%、30%、20%，之後 10%"));
  EXPECT_TRUE(Contains("Txt_PayReturn", "長期回報率："));
  EXPECT_EQ(PlayZeDiGame02::PlayFlow_A, "PA_Play") << "the panel does not steer the table";
}

TEST_F(PayTableTest, ReturnIsExactFromTheFirstFrameAndTheSpinIsLeftAlone) {
  // The figure was computed on the table's first frame, after the machine was set up.
  ASSERT_TRUE(pay().ReturnReady());
  // The reference is the exact model with 1 on each of the eight slots, so the two figures are
  // compared as doubles, with no sampling margin.
  const double expected = zedi::math::ExactMachine({1, 1, 1, 1, 1, 1, 1, 1}).ReturnSteady();
  EXPECT_DOUBLE_EQ(pay().FlatReturn(), expected);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 50) << "the stored counter, not the walk's";
  Bet(0, 1);
  SpinTo(7, 2, 1);  // lamp 7 is symbol 3, at Rate1 index 2
  ASSERT_TRUE(RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_OK"; }));
  EXPECT_EQ(ZeDiData02::R_LightNum, 7);
  EXPECT_EQ(ZeDiData02::R_Rate1, 2);
  EXPECT_EQ(ZeDiData02::R_WinScore, 0) << "the bet was on slot 1 only";
  // One spin takes the counter from 50 to 49; a change made by the return calculation would show
  // up here as another value.
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 49);
  RunFrames(1);  // the table stores the spin, its counter with it, at its next tick
  EXPECT_EQ(prefs().GetInt("TrainLight_Cnt"), 49) << "the walk writes only to its own store";
  EXPECT_EQ(random().Misfits(), 0);

  GsData::LanguageMode = 1;
  ASSERT_TRUE(Click("BTN_PayTable"));
  // The panel shows a percentage with two decimals: a return of 0.95126 would read 95.13%.
  EXPECT_TRUE(Contains("Txt_PayReturn", fmt::format("{:.2f}%", expected * 100))) << TextOf("Txt_PayReturn");
}

// A multiplier below nothing breaks the odds' model of the hit rate, so their check fails.
class PayTableCheckFailsTest : public PayTableTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which opens the table and runs the frame that computes the
    // return.
    ZeDiData02::Rate1 = {5, -7, 10};
    PayTableTest::SetUp();
  }
  void TearDown() override {
    // Rate1 is static and outlives the table, so without this the negative multiplier would reach
    // the tests that run later.
    ZeDiData02::Rate1 = {5, 7, 10};
    PayTableTest::TearDown();
  }
};

TEST_F(PayTableCheckFailsTest, AFailedCheckLogsOneLineAndTheGameGoesOn) {
  EXPECT_FALSE(pay().ReturnReady());
  // Counted rather than just looked for, because a failure logged again on each frame would also
  // be found.
  size_t lines = 0;
  for (const std::string& line : log().Lines())
    if (line.find("PayTable: the return is unavailable: ") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
  GsData::LanguageMode = 1;
  ASSERT_TRUE(Click("BTN_PayTable"));
  EXPECT_EQ(TextOf("Txt_PayReturn"), "Return for 1 on every slot:\nunavailable");
  ASSERT_TRUE(Click("BTN_PayTableClose"));
  Bet(0, 1);
  // Lamp 1 carries symbol 1, listed at a flat x2, so this spin does not depend on the changed
  // Rate1.
  SpinTo(1);
  ASSERT_TRUE(RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_OK"; }));
  EXPECT_EQ(ZeDiData02::R_LightNum, 1);
}

}  // namespace
