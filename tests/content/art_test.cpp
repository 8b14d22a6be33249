/*
 * Checks the sprite catalogue against the resource registry and the fish tables, then paints the
 * sprites to check the pixels themselves. Registration is tested by path and declared size,
 * painting by calling each definition's paint function directly, without the registry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bonus/FishData.h"
#include "content/art/art_paths.h"
#include "content/art/art_register.h"
#include "content/register.h"
#include "host/resources.h"

namespace {

TEST(Art, EveryPathIsRegisteredOnceAndResolves) {
  host::Resources resources;
  content::RegisterAll(resources);
  std::set<std::string> seen;
  for (const art::SpriteDef& def : art::Catalogue()) {
    EXPECT_TRUE(seen.insert(def.path).second) << "twice: " << def.path;
    const host::Sprite* sprite = resources.GetSprite(def.path);
    ASSERT_NE(sprite, nullptr) << def.path;
    EXPECT_EQ(sprite->width, def.width) << def.path;
    EXPECT_EQ(sprite->height, def.height) << def.path;
  }
  for (int kind = 1; kind <= FishData::kKinds; ++kind)
    for (int picture = 1; picture <= FishData::Spr_Fish_cnt[kind - 1]; ++picture)
      EXPECT_TRUE(seen.count(FishData::SpritePath(kind, picture))) << kind << " " << picture;
  EXPECT_TRUE(seen.count(art::kSeaBackground));
}

TEST(Art, EverySpritePaintsAtItsSizeWithVisibleContent) {
  for (const art::SpriteDef& def : art::Catalogue()) {
    const host::Pixels px = def.paint();
    ASSERT_EQ(px.width, def.width) << def.path;
    ASSERT_EQ(px.height, def.height) << def.path;
    ASSERT_EQ(px.rgba.size(), static_cast<size_t>(def.width) * def.height) << def.path;
    size_t solid = 0;  // at least half opaque: fading pictures (a net's last) are translucent by design
    std::set<uint32_t> colours;
    for (uint32_t p : px.rgba) {
      // The top byte of a pixel is its alpha, so 0x80 is the half-opaque mark.
      if ((p >> 24) >= 0x80) ++solid;
      // Whole pixel values are compared, so one colour at two alphas counts as two. The set stops
      // growing at 8 because the check only needs more than one.
      if ((p >> 24) != 0 && colours.size() < 8) colours.insert(p);
    }
    EXPECT_GT(solid, 0u) << def.path;
    EXPECT_GT(colours.size(), 1u) << def.path;
  }
}

}  // namespace

namespace {

// Fish swim by their pictures: each picture of a kind must differ from the one before it,
// including the wrap from the last back to the first.
TEST(Art, ConsecutiveFishPicturesDiffer) {
  for (int kind = 1; kind <= FishData::kKinds; ++kind) {
    const int count = FishData::Spr_Fish_cnt[kind - 1];
    std::vector<host::Pixels> frames;
    // Frames are collected in catalogue order, so the comparison below relies on the catalogue
    // listing a kind's pictures in sequence.
    for (const art::SpriteDef& def : art::Catalogue())
      for (int picture = 1; picture <= count; ++picture)
        if (def.path == FishData::SpritePath(kind, picture)) frames.push_back(def.paint());
    ASSERT_EQ(static_cast<int>(frames.size()), count) << "kind " << kind;
    // The remainder closes the loop: with 25 pictures, index 24 is compared with index 0. A kind
    // with a single picture would be compared with itself and fail.
    for (int f = 0; f < count; ++f)
      EXPECT_NE(frames[f].rgba, frames[(f + 1) % count].rgba) << "kind " << kind << " picture " << f + 1;
  }
}

}  // namespace
