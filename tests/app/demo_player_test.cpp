// The demo player in the bonus round: it plays as a player would, so long runs and renders
// exercise the round's shots, nets, coins and clocks.

#include <gtest/gtest.h>

#include "app/demo_player.h"
#include "bonus/BonusNames.h"
#include "bonus/PlayFishUI.h"
#include "tests/bonus/bonus_fixture.h"

namespace zedi::testing {
namespace {

class DemoPlayerTest : public BonusTest {};

// A round that starts at once and one that waits for its first touch (opened under
// auto-play): the demo player starts it, aims at the fish, scores and leaves at the end.
TEST_F(DemoPlayerTest, PlaysABonusRoundThroughToItsExitAndScores) {
  for (const bool waits : {false, true}) {
    SCOPED_TRACE(waits ? "waiting for a touch" : "starting at once");
    Restart();
    random().Push(1);  // target set F01
    host::Object* root = Open(bonus::kRoundPath);
    ASSERT_NE(root, nullptr);
    root->Get<PlayFishUI>()->WaitTouch = waits;  // before its first frame, as the table sets it
    RunFrames(1);
    ASSERT_NE(Find("DodevIvuz_UI"), nullptr);
    DemoPlayer demo;
    for (int frame = 0; Find("DodevIvuz_UI") && frame < 60 * 120; ++frame) {
      demo.Step(world(), game().input(), now());
      RunFrames(1);
    }
    EXPECT_EQ(Find("DodevIvuz_UI"), nullptr) << "it started the round and left once the time was up";
    EXPECT_GT(PlayFishUI::WinScore, 0) << "its shots hit fish";
  }
}

}  // namespace
}  // namespace zedi::testing
