// What the table shows back beside its rules: the stake hint, the dimmed buttons (which must
// be exactly the ones that would do nothing), the win flash, the gamble history, and
// auto-play waiting behind the pay table.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "rules/GsData.h"
#include "table/Cs_TableFeedback.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

// These tests press the table's buttons, script its draws and run it frame by frame, then read
// back what the player would see: captions, image tints and history chips. Most of them go through
// a win of 100, which leaves the table in PA_Compare until it is collected with BTN_WinScore or
// gambled with Big or Small. The table's state and the running totals are static, so a helper that
// moves the table changes what the next line reads. The dimming tests reuse the same helpers
// across situations and buttons.
class TableFeedbackTest : public TableTest {
 protected:
  Cs_TableFeedback& feedback() { return *table().Js_Feedback; }
  // Reads the image's tint: a red channel under 1 counts as dimmed.
  bool Dimmed(const std::string& button) { return Find(button)->Get<host::Image>()->color.r < 1; }
  void Win100() {
    Bet(0, 50);
    SpinTo(1);  // lamp 1: symbol 1, twice the stake
    ASSERT_TRUE(RunUntilState("PA_Compare"));
  }
};

TEST_F(TableFeedbackTest, StartOrAutoWithoutAStakeShowsAHintForOneAndAHalfSecondsAndChangesNothing) {
  struct Case {
    const char* button;
    int language;
    const char* hint;
  };
  for (const Case& c : {Case{"BTN_Start", 1, "Place a bet first"}, Case{"MyBtn_Auto", 0, "請先下注"}}) {
    SCOPED_TRACE(c.button);
    GsData::LanguageMode = c.language;
    ASSERT_TRUE(Click(c.button));
    EXPECT_TRUE(Active("HintUI"));
    EXPECT_EQ(TextOf("Txt_Hint"), c.hint);
    EXPECT_EQ(state(), "PA_Play");
    EXPECT_FALSE(table().IsAutoPlay);
    EXPECT_FALSE(Active("Tip")) << "a caption, not a message box";
    // At 60 frames a second the hint's 1.5 seconds are 90 frames, so frames 89 and 91 bracket its
    // end without depending on the exact frame.
    RunFrames(89);
    EXPECT_TRUE(Active("HintUI"));
    RunFrames(2);
    EXPECT_FALSE(Active("HintUI"));
  }
  Bet(0, 1);
  SpinTo(2);
  EXPECT_EQ(state(), "PA_RunLight");
  EXPECT_FALSE(Active("HintUI")) << "a staked start needs no hint";
}

// The situations a player meets, and every dimmable button: a button is drawn dimmed exactly
// when pressing it changes nothing.
enum class Situation { kIdleNoStake, kIdleStaked, kSpinning, kWinShown, kCounting };
const char* const kButtons[] = {"BTN_Start", "BTN_WinScore", "BTN_Big", "BTN_Small", "MyBtn_Auto", "BTN_BetAll", "BTN_Bet_3"};

class DimmedButtonTest : public TableFeedbackTest,
                         public ::testing::WithParamInterface<std::tuple<Situation, const char*>> {
 protected:
  // Each situation builds on the one before and returns early once reached; kWinShown has no line
  // of its own and ends at PA_Compare.
  void Reach(Situation s) {
    if (s == Situation::kIdleNoStake) return;
    Bet(0, 50);
    if (s == Situation::kIdleStaked) return;
    SpinTo(1);
    if (s == Situation::kSpinning) return RunFrames(10);
    ASSERT_TRUE(RunUntilState("PA_Compare"));
    if (s == Situation::kCounting) {
      ASSERT_TRUE(Click("BTN_WinScore"));
      // Three frames are too few to finish counting 100, so the press under test lands in
      // mid-count.
      RunFrames(3);
    }
  }
  // What counts as "doing something". The hint caption is left out, so Start without a stake
  // counts as doing nothing although it shows the hint.
  auto Snapshot() {
    return std::make_tuple(state(), table().IsAutoPlay, table().MyBet, PlayZeDiGame02::TotalBet, ZeDiData02::AllWinScore);
  }
};

TEST_P(DimmedButtonTest, IsDimmedExactlyWhenItWouldDoNothing) {
  const auto [situation, button] = GetParam();
  Reach(situation);
  RunFrames(1);  // the dimming follows the frame's state
  // Read before the click, since the click may change the state that the dimming follows.
  const bool dimmed = Dimmed(button);
  const auto before = Snapshot();
  ASSERT_TRUE(Click(button)) << "a dimmed button is still there to press";
  // Checks both directions at once: a dimmed button must leave the snapshot equal, a lit one must
  // change it.
  EXPECT_EQ(Snapshot() == before, dimmed) << button << (dimmed ? " is dimmed but acted" : " is lit but did nothing");
}

// Five situations by seven buttons give 35 cases.
INSTANTIATE_TEST_SUITE_P(Table, DimmedButtonTest,
                         ::testing::Combine(::testing::Values(Situation::kIdleNoStake, Situation::kIdleStaked,
                                                              Situation::kSpinning, Situation::kWinShown,
                                                              Situation::kCounting),
                                            ::testing::ValuesIn(kButtons)));

TEST_F(TableFeedbackTest, APayingStopFlashesTheWinMeterAndTheStopLampForOneSecond) {
  host::Text& digits = *table().Txt_WinScore;
  host::Image& tile = *Find("Lamp_Base_1")->Get<host::Image>();
  // Copies taken before the win, as the references above follow the live colors.
  const host::Color normal_digits = digits.color, normal_tile = tile.color;
  Win100();
  int flashed_digits = 0, flashed_tile = 0;
  const double stop = now();
  // Stops short of the full second, about 57 frames, so that the boundary frame is not counted;
  // the 0.1 seconds run later carry the clock past it.
  while (now() - stop < 0.95) {
    flashed_digits += digits.color.r != normal_digits.r || digits.color.g != normal_digits.g;
    flashed_tile += tile.color.r != normal_tile.r;
    RunFrames(1);
  }
  EXPECT_GT(flashed_digits, 10);
  EXPECT_GT(flashed_tile, 10);
  EXPECT_LT(flashed_digits, 50) << "a flash, not a steady change";
  RunFor(0.1);
  EXPECT_EQ(digits.color.g, normal_digits.g) << "over after a second";
  EXPECT_EQ(tile.color.r, normal_tile.r);
  EXPECT_EQ(Find("Lamp_Base_2")->Get<host::Image>()->color.r, normal_tile.r) << "only the stop lamp flashes";

  ASSERT_TRUE(Click("BTN_WinScore"));
  ASSERT_TRUE(RunUntilState("PA_Play"));
  // No new bet is clicked: the spin uses the 50 still standing on slot 0.
  SpinTo(2);  // pays nothing
  ASSERT_TRUE(RunUntilState("PA_Play"));
  RunFrames(10);
  EXPECT_FALSE(feedback().Flashing()) << "a stop that pays nothing does not flash";
}

TEST_F(TableFeedbackTest, TheHistoryStripShowsTheLastTenGamblesNewestFirst) {
  EXPECT_FALSE(Active("Img_History_0")) << "empty until the first gamble";
  Win100();
  // Eleven right calls in a row, Big and Small by turns: digits 5..9 for Big, 0..4 for Small.
  std::array<int, 11> digits{};
  for (int g = 0; g < 11; ++g) {
    const bool big = g % 2 == 0;
    // Gives 5, 1, 7, 3, 9, 0, 6, 2, 8, 4, 5 for g from 0 to 10.
    digits[g] = big ? 5 + g % 5 : g % 5;
    random().Clear();
    random().Push({0, digits[g]});  // 0 is below every chance of the odds table: a right call
    ASSERT_TRUE(Click(big ? "BTN_Big" : "BTN_Small")) << g;
    ASSERT_TRUE(RunUntilState("PA_Compare", 1200)) << g;
  }
  ASSERT_EQ(feedback().History.size(), 10u) << "the oldest falls off";
  for (int i = 0; i < 10; ++i) {
    // Newest first: chip 0 is digits[10] and chip 9 is digits[1]; digits[0] has fallen off.
    const int expected = digits[10 - i];
    EXPECT_EQ(feedback().History[i].digit, expected) << i;
    EXPECT_TRUE(Active("Img_History_" + std::to_string(i)));
    EXPECT_EQ(TextOf("Txt_History_" + std::to_string(i)), std::to_string(expected));
    const host::Color c = Find("Img_History_" + std::to_string(i))->Get<host::Image>()->color;
    EXPECT_EQ(c.r > c.b, expected >= 5) << "a Big chip is red, a Small chip blue: " << i;
  }
}

TEST_F(TableFeedbackTest, AutoPlayWaitsWhileThePayTableIsOpenAndGoesOnWhenItCloses) {
  Bet(0, 50);
  random().Clear();
  // The same draws as SpinTo(1), pushed by hand because SpinTo would press Start instead of Auto.
  random().Push({kPlainStart, 100, 20, 1, 0, 0});  // a win of 100
  ASSERT_TRUE(Click("MyBtn_Auto"));
  RunFrames(1);
  ASSERT_EQ(state(), "PA_RunLight");
  // Opened while the ring runs: the spin still reaches its stop, and the wait begins at
  // PA_Compare.
  ASSERT_TRUE(Click("BTN_PayTable"));
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  RunFor(3);
  EXPECT_EQ(state(), "PA_Compare") << "nothing is collected behind the panel";
  ASSERT_TRUE(Click("BTN_PayTableClose"));
  RunFrames(1);
  EXPECT_EQ(state(), "Add_WinScore");

  ASSERT_TRUE(RunUntilState("AutoPlayDelay"));
  ASSERT_TRUE(Click("BTN_PayTable"));
  ASSERT_TRUE(RunUntilState("PA_Play"));
  // Taken once the win has been counted in, so only a new stake can change it.
  const int credit_before = credit();
  RunFor(3);
  EXPECT_EQ(state(), "PA_Play") << "no new spin behind the panel";
  EXPECT_EQ(credit(), credit_before);
  ASSERT_TRUE(Click("BTN_PayTableClose"));
  RunFrames(1);
  EXPECT_EQ(state(), "PA_RunLight");
  // Auto-play stakes the same 50 again. This spin's draws are not scripted, as only its start and
  // its cost are checked.
  EXPECT_EQ(credit(), credit_before - 50);
}

}  // namespace
