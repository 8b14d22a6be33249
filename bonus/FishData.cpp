/*
 * Builds sprite paths from kind and picture numbers that start at 1 and stores the sprites in a
 * shared table indexed from 0.
 */
#include "bonus/FishData.h"

#include <fmt/format.h>

#include "host/resources.h"

std::string FishData::SpritePath(int kind, int picture) {
  return fmt::format("Sprite/Fish_Spr/fish/Fish{:02d} ({})", kind, picture);
}

void FishData::LoadFishSpr(host::Resources& resources) {
  // The largest count, 25, fits the 30 slots of a row; a bigger one would write past it.
  for (int k = 1; k <= kKinds; ++k)
    for (int j = 1; j <= Spr_Fish_cnt[k - 1]; ++j) Spr_Fish[k - 1][j - 1] = resources.GetSprite(SpritePath(k, j));
}

void FishData::Reset() { Spr_Fish = {}; }
