#include <gtest/gtest.h>

#include "app/player_input.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/ads/overlay.h"
#include "rules/GsData.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::Key;
using zedi::testing::TableTest;

class KeyButtonsTest : public TableTest {};

// Space starts in "PA_Play" and collects in "PA_Compare", though both buttons are on screen:
// the table's state picks the button, not which click happens to succeed first.
TEST_F(KeyButtonsTest, SpaceFollowsTheTableState) {
  zedi::PlayerInput keys(world(), game().input());
  Bet(0, 50);
  random().Clear();
  random().Push({kPlainStart, 100, 20, 1, 0, 0});  // lamp 1: a win of 100
  keys.KeyDown(Key::kSpace);
  RunFrames(1);
  EXPECT_EQ(state(), "PA_RunLight");
  keys.KeyDown(Key::kSpace);  // nothing to press while the ring runs
  RunFrames(1);
  EXPECT_EQ(state(), "PA_RunLight");
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  keys.KeyDown(Key::kSpace);
  RunFrames(1);
  EXPECT_EQ(state(), "Add_WinScore");
}

// M is the one switch on every screen: where the table's button cannot be pressed (a box
// open over it here) it flips the switch itself; the mix goes quiet at once and the table's
// button and sources show it when the table can be seen again.
TEST_F(KeyButtonsTest, MSwitchesTheSoundWhereTheTableButtonIsCovered) {
  zedi::PlayerInput keys(world(), game().input());
  ASSERT_TRUE(Click("BTN_GameExit"));  // the exit prompt covers the table
  RunFrames(1);
  ASSERT_EQ(world().FindVisibleButton("BTN_SetSound"), nullptr);
  keys.KeyDown(Key::kM);
  RunFrames(1);
  EXPECT_TRUE(GsData::IsSoundOff);
  EXPECT_TRUE(mixer().Muted());
  ASSERT_TRUE(Click("MyBTN_NO"));
  RunFrames(1);
  EXPECT_EQ(VolumesOf(table().Sound_Bet->voice()).back(), 0.0f);
  keys.KeyDown(Key::kM);  // the button again, now that it shows
  RunFrames(1);
  EXPECT_FALSE(GsData::IsSoundOff);
  EXPECT_FALSE(mixer().Muted());
  EXPECT_EQ(VolumesOf(table().Sound_Bet->voice()).back(), 1.0f);
}

}  // namespace

namespace {

using zedi::Key;
using zedi::testing::TableTest;

class PromptKeysTest : public TableTest {
 protected:
  void Keys(std::initializer_list<Key> keys) {
    for (Key k : keys) {
      input_.KeyDown(k);
      RunFrames(1);
      input_.KeyUp(k);
      RunFrames(1);
    }
  }
  zedi::PlayerInput input_{world(), game().input()};
};

// The leave prompt at the table: Esc and Back answer No, and the highlight starts on No, so
// the keys a player tries first never leave the table by accident. Only a press moved onto
// Yes leaves.
TEST_F(PromptKeysTest, EscBackAndTheFirstArrowsAnswerNoAtTheLeavePrompt) {
  struct Case {
    const char* name;
    std::initializer_list<Key> keys;
    bool prompt_open;
    const char* state;
  } cases[] = {
      {"Esc", {Key::kEscape}, false, "PA_Play"},
      {"pad Back", {Key::kPadBack}, false, "PA_Play"},
      {"Esc, Right, Enter", {Key::kEscape, Key::kRight, Key::kEnter}, false, "PA_Play"},
      {"Right, Enter", {Key::kRight, Key::kEnter}, false, "PA_Play"},
      {"pad A", {Key::kPadA, Key::kPadA}, false, "PA_Play"},
      {"Right, Left, Enter", {Key::kRight, Key::kLeft, Key::kEnter}, false, "PA_WaitShowAds"},  // last: it leaves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayZeDiGame02::SetPlayFlow_A("PA_Play");
    input_.Touched();  // no highlight shown yet, as after a touch
    ASSERT_TRUE(Click("BTN_GameExit"));
    ASSERT_TRUE(Active("Tip"));
    Keys(c.keys);
    EXPECT_EQ(Active("Tip"), c.prompt_open);
    EXPECT_EQ(state(), c.state);
    if (Active("Tip")) Click("MyBTN_NO");
  }
}

// Esc closes a notice whose OK only closes it, and leaves the mission's reward, whose OK
// starts an ad, for the player to answer.
TEST_F(PromptKeysTest, EscClosesAPlainNoticeButNotOneWhoseOkStartsAnAd) {
  host::Object* tip = Find("Tip");
  ASSERT_NE(tip, nullptr);
  auto* box = tip->Get<Cs_MsgTip>();
  ASSERT_NE(box, nullptr);
  struct Case {
    const char* name;
    TipMessage message;
    bool closes;
  } cases[] = {
      {"free chips", tip_messages::RewardChips(), true},
      {"no video", tip_messages::LobbyNoVideo(), true},
      {"mission", tip_messages::Mission(50, 12000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayZeDiGame02::SetPlayFlow_A("PA_Play");
    tip->SetActive(true);
    ShowTip(*box, c.message);
    Keys({Key::kEscape});
    EXPECT_EQ(Active("Tip"), !c.closes);
    EXPECT_EQ(state(), "PA_Play") << "neither the ad nor the table's exit";
    box->CloseMsgTip();
  }
}

// A full-screen ad's close answers Esc once it is shown; before that Esc reaches nothing
// beneath the ad, not even the table's exit.
TEST_F(PromptKeysTest, EscClosesAnAdOnceItHasAClose) {
  host::AdOverlay ad(world(), {.title = "test", .length = 5, .close_after = 2});
  RunFrames(1);
  Keys({Key::kEscape});
  EXPECT_EQ(ad.end(), host::AdOverlay::End::kNone);
  EXPECT_FALSE(Active("Tip")) << "the table's exit lies beneath the ad";
  ad.Step(2);
  RunFrames(1);
  Keys({Key::kPadBack});
  EXPECT_EQ(ad.end(), host::AdOverlay::End::kClosed);
  ad.Remove();
}

}  // namespace
