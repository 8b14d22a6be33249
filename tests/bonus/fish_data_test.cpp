/*
 * Registers an 8 by 8 sprite under each fish picture path, loads the shared picture table from
 * them, and checks that slots past a kind's count stay null and that a restart empties the table.
 */
#include <gtest/gtest.h>

#include "bonus/FishData.h"
#include "host/resources.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::GameTest;

class FishDataTest : public GameTest {};

TEST_F(FishDataTest, LoadsEveryPictureOfEveryKindByPathAndNothingBeyond) {
  EXPECT_EQ(FishData::SpritePath(1, 1), "Sprite/Fish_Spr/fish/Fish01 (1)");
  EXPECT_EQ(FishData::SpritePath(16, 20), "Sprite/Fish_Spr/fish/Fish16 (20)");
  int total = 0;
  // Kinds and pictures count from 1 in paths but from 0 in the arrays, hence k - 1.
  for (int k = 1; k <= FishData::kKinds; ++k)
    for (int j = 1; j <= FishData::Spr_Fish_cnt[k - 1]; ++j, ++total)
      env().resources.AddSprite(FishData::SpritePath(k, j), 8, 8, [] { return host::Pixels{}; });
  EXPECT_EQ(total, 337);
  FishData::LoadFishSpr(env().resources);
  EXPECT_EQ(FishData::Spr_Fish[0][0], env().resources.GetSprite("Sprite/Fish_Spr/fish/Fish01 (1)"));
  EXPECT_NE(FishData::Spr_Fish[5][24], nullptr) << "kind 6 has 25 pictures";
  EXPECT_EQ(FishData::Spr_Fish[5][25], nullptr);
  // Slot 12 would hold picture 13, one that kind 1 does not have.
  EXPECT_EQ(FishData::Spr_Fish[0][12], nullptr);
  Restart();
  EXPECT_EQ(FishData::Spr_Fish[0][0], nullptr) << "a new game starts unloaded";
}

}  // namespace
