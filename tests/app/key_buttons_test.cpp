#include <gtest/gtest.h>

#include "app/player_input.h"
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
