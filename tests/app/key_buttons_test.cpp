#include "app/key_buttons.h"

#include <gtest/gtest.h>

#include "tests/table/table_fixture.h"

namespace {

using host::sdl::Key;
using zedi::testing::TableTest;

class KeyButtonsTest : public TableTest {};

// Space starts in "PA_Play" and collects in "PA_Compare", though both buttons are on screen.
TEST_F(KeyButtonsTest, SpaceFollowsTheTableState) {
  Bet(0, 50);
  random().Clear();
  random().Push({kPlainStart, 100, 20, 1, 0, 0});  // lamp 1: a win of 100
  ASSERT_TRUE(zedi::PressKeyButton(Key::kSpace, world()));
  EXPECT_EQ(state(), "PA_RunLight");
  EXPECT_FALSE(zedi::PressKeyButton(Key::kSpace, world())) << "nothing to press while the ring runs";
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  ASSERT_TRUE(zedi::PressKeyButton(Key::kSpace, world()));
  EXPECT_EQ(state(), "Add_WinScore");
}

TEST(KeyButtons, EachKeyNamesOneButtonByState) {
  struct Row {
    Key key;
    const char* state;
    const char* button;
  };
  const Row rows[] = {
      {Key::kSpace, "PA_Play", "BTN_Start"},       {Key::kSpace, "PA_Compare", "BTN_WinScore"},
      {Key::kSpace, "PA_RunLight", ""},            {Key::kSpace, "PA_Compare_1", ""},
      {Key::kSpace, "Add_WinScore", ""},           {Key::kSpace, "PA_Init", ""},
      {Key::kDigit1, "PA_Play", "BTN_Bet_0"},      {Key::kDigit8, "PA_Play", "BTN_Bet_7"},
      {Key::kA, "PA_Play", "BTN_BetAll"},          {Key::kB, "PA_Compare", "BTN_Big"},
      {Key::kS, "PA_Compare", "BTN_Small"},        {Key::kEscape, "PA_RunLight", "BTN_GameExit"},
      {Key::kM, "PA_Compare_2", "BTN_SetSound"},   {Key::kF11, "PA_Play", ""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(zedi::ButtonForKey(r.key, r.state), r.button) << "key " << static_cast<int>(r.key) << " in " << r.state;
}

}  // namespace
