// The fish room the table keeps beneath itself must never take a touch meant for the table.

#include <gtest/gtest.h>

#include "host/ui.h"
#include "rules/ZeDiData02.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::GameTest;

class TableCoversFishRoomTest : public GameTest {};

TEST_F(TableCoversFishRoomTest, NoTouchReachesTheRoomsButtons) {
  ASSERT_NE(Open("Prefabs/PlayZeDi_UI02"), nullptr);
  RunFrames(2);
  host::Object* room = ZeDiData02::FishRoom.get();
  ASSERT_NE(room, nullptr) << "the table makes its fish room at set-up";
  // Every point of the screen, as a finger may land anywhere.
  int reachable = 0;
  for (float y = 2; y < host::kScreenHeight; y += 6)
    for (float x = 2; x < host::kScreenWidth; x += 6)
      for (host::Object* p = world().HitTest({x, y}); p; p = p->parent())
        if (p == room) ++reachable;
  EXPECT_EQ(reachable, 0) << "points where a touch reaches the fish room beneath the table";
}

}  // namespace
