#include <gtest/gtest.h>

#include <set>
#include <string>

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
    size_t opaque = 0;
    std::set<uint32_t> colours;
    for (uint32_t p : px.rgba) {
      if ((p >> 24) == 0xff) ++opaque;
      if ((p >> 24) != 0 && colours.size() < 8) colours.insert(p);
    }
    EXPECT_GT(opaque, 0u) << def.path;
    EXPECT_GT(colours.size(), 1u) << def.path;
  }
}

}  // namespace
