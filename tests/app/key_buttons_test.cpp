#include <gtest/gtest.h>

#include "app/player_input.h"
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

}  // namespace
