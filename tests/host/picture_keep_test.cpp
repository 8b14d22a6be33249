/*
 * Checks that painted sprites are stored in a picture keep and taken from there by a later
 * Resources object instead of being painted again. An in-memory keep outlives the Resources
 * objects that use it, and a counter in the paint callbacks shows whether painting took place.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/resources.h"

namespace {

// A keep in memory, as the browser's cache storage would hold pictures between starts.
struct MemoryKeep : host::PictureKeep {
  std::map<std::string, host::Pixels> held;
  // Counts calls to Keep, including those that overwrite a key, which the size of the map would
  // not show.
  int kept = 0;
  bool Find(const std::string& key, host::Pixels* out) override {
    auto it = held.find(key);
    if (it == held.end()) return false;
    *out = it->second;
    return true;
  }
  void Keep(const std::string& key, const host::Pixels& pixels) override {
    held[key] = pixels;
    ++kept;
  }
};

// The width is widened to size_t before multiplying, so the product is not computed in int.
host::Pixels Plain(int w, int h, uint32_t argb) { return {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)}; }

TEST(PictureKeepTest, APaintedPictureIsKeptAndALaterStartTakesItWithoutPainting) {
  MemoryKeep keep;
  int painted = 0;
  {
    host::Resources first;
    first.SetPictureKeep(&keep);
    first.AddSprite("Sprite/Lamp", 3, 2, [&] { ++painted; return Plain(3, 2, 0xff112233); });
    ASSERT_NE(first.Paint(*first.GetSprite("Sprite/Lamp")), nullptr);
    first.Paint(*first.GetSprite("Sprite/Lamp"));  // the run's own cache: no second paint or keep
  }
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(keep.kept, 1);
  // The key joins the sprite's name and its size, so one name at two sizes gives two entries.
  ASSERT_EQ(keep.held.count("Sprite/Lamp@3x2"), 1u);

  host::Resources again;
  again.SetPictureKeep(&keep);
  // This painter would return zeros, so finding 0xff112233 in the last of the six pixels proves
  // the picture came from the keep.
  again.AddSprite("Sprite/Lamp", 3, 2, [&] { ++painted; return Plain(3, 2, 0); });
  const host::Pixels* p = again.Paint(*again.GetSprite("Sprite/Lamp"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(p->rgba[5], 0xff112233u);
}

TEST(PictureKeepTest, ASpriteOfAnotherSizeOrADamagedCopyIsPaintedAnew) {
  MemoryKeep keep;
  keep.held["Sprite/Card@4x4"] = Plain(2, 2, 0xff0000ff);  // kept under an older size
  keep.held["Sprite/Chip@2x2"] = {2, 2, {1, 2, 3}};        // one word short
  host::Resources r;
  r.SetPictureKeep(&keep);
  int painted = 0;
  // Asked for at 5x5, the card does not match the entry stored under "@4x4".
  r.AddSprite("Sprite/Card", 5, 5, [&] { ++painted; return Plain(5, 5, 0xffffffff); });
  // The chip's key does match, but its entry has 3 words where 2x2 needs 4, so it must be rejected
  // on its content.
  r.AddSprite("Sprite/Chip", 2, 2, [&] { ++painted; return Plain(2, 2, 0xff00ff00); });
  EXPECT_EQ(r.Paint(*r.GetSprite("Sprite/Card"))->width, 5);
  EXPECT_EQ(r.Paint(*r.GetSprite("Sprite/Chip"))->rgba.size(), 4u);
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(keep.held["Sprite/Chip@2x2"].rgba[3], 0xff00ff00u);  // the repaint replaced it
}

}  // namespace
