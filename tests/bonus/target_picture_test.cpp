// The bonus round's fish as a player sees them: every set played seeded and drawn, and each
// fish on screen shows its own picture's colour where its body is, as in the fish room. A
// tint once turned the golden crab pink and drew the blue ray as a dark block over the fish
// it swam across.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bonus/FishData.h"
#include "bonus/H_Fish.h"
#include "bonus/SwimmingTarget.h"
#include "host/resources.h"
#include "host/sdl/backend.h"
#include "host/ui.h"
#include "tests/bonus/bonus_fixture.h"
#include "tests/host/sdl/canvas_probe.h"

namespace zedi::testing {
namespace {

class TargetPictureTest : public BonusTest {
 protected:
  host::Pixels Draw() {
    backend_.Draw(world(), env().resources);
    host::Pixels p;
    EXPECT_TRUE(backend_.ReadPixels(&p));
    return p;
  }
  // The mean colour of the middle tenth of a painted picture, where every kind's body is;
  // none when any of it is see-through.
  Rgb MiddleOf(const host::Sprite& sprite) {
    const host::Pixels* p = env().resources.Paint(sprite);
    if (!p || p->width < 10 || p->height < 10) return {-1, -1, -1};
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = p->height * 9 / 20; y < p->height * 11 / 20; ++y)
      for (int x = p->width * 9 / 20; x < p->width * 11 / 20; ++x) {
        const uint32_t v = p->rgba[static_cast<size_t>(y) * static_cast<size_t>(p->width) + static_cast<size_t>(x)];
        if ((v >> 24) != 0xff) return {-1, -1, -1};
        r += (v >> 16) & 0xff, g += (v >> 8) & 0xff, b += v & 0xff, ++n;
      }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }
  // The mean drawn colour of a box centred on (x, y), w by h reference pixels.
  static Rgb MeanOf(const host::Pixels& frame, float x, float y, float w, float h) {
    long r = 0, g = 0, b = 0, n = 0;
    for (float yy = y - h / 2; yy < y + h / 2; ++yy)
      for (float xx = x - w / 2; xx < x + w / 2; ++xx) {
        const Rgb c = PixelAt(frame, xx, yy);
        r += c.r, g += c.g, b += c.b, ++n;
      }
    return n ? Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)} : Rgb{-1, -1, -1};
  }
  host::sdl::Backend backend_{{.headless = true, .audio = false}};
};

// Each fish is drawn in its pictures' own shape, never squeezed: a ray as wide as it was
// painted.
TEST_F(TargetPictureTest, EveryFishIsDrawnInItsPicturesShape) {
  int checked = 0;
  for (int set = 1; set <= 7; ++set) {
    SCOPED_TRACE(fmt::format("set F0{}", set));
    Restart();
    FishData::LoadFishSpr(env().resources);
    OpenRound(set);
    RunFor(0.1);
    for (host::Object* o : world().DrawOrder()) {
      const auto* renderer = o->Get<host::SpriteRenderer>();
      if (!o->Get<H_Fish>() || !renderer || !renderer->sprite) continue;
      const host::Sprite& picture = *renderer->sprite;
      EXPECT_NEAR(o->size.x / o->size.y, static_cast<float>(picture.width) / static_cast<float>(picture.height), 0.01f)
          << o->name() << " (kind " << o->Get<H_Fish>()->Fish_Type << ")";
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

TEST_F(TargetPictureTest, EveryFishOfASeededRoundShowsItsPicturesColours) {
  ASSERT_TRUE(backend_.ok()) << backend_.error();
  for (int set = 1; set <= 7; ++set) {
    SCOPED_TRACE(fmt::format("set F0{}", set));
    Restart();
    FishData::LoadFishSpr(env().resources);  // the table's fish room loads them in the game
    OpenRound(set);
    SkipIntro();
    int checked = 0;
    for (int second = 0; second < 20; ++second) {
      RunFor(1);
      const host::Pixels frame = Draw();
      std::vector<host::Object*> targets;
      for (host::Object* o : world().DrawOrder())
        if (o->Get<SwimmingTarget>()) targets.push_back(o);
      for (host::Object* o : targets) {
        if (!o->Get<H_Fish>()) continue;  // clocks keep their template's picture
        const host::Vec3 at = o->WorldPosition();
        if (at.x < 20 || at.x > 460 || at.y < 80 || at.y > 780) continue;
        // Where another target lies over the middle, that one is seen: skip it.
        const bool covered = std::any_of(targets.begin(), targets.end(), [&](host::Object* other) {
          const host::Vec3 p = other->WorldPosition();
          return other != o && std::hypot(p.x - at.x, p.y - at.y) < 90;
        });
        const auto* renderer = o->Get<host::SpriteRenderer>();
        if (covered || !renderer || !renderer->sprite) continue;
        // The picture's middle tenth, turned a quarter as the fish swims across.
        const host::Vec2 scale = o->WorldScale();
        const float w = std::abs(o->size.x * scale.x) / 10, h = std::abs(o->size.y * scale.y) / 10;
        const bool across = std::fmod(std::abs(o->WorldRotationZ()) + 45.0f, 180.0f) > 90.0f;
        const Rgb want = MiddleOf(*renderer->sprite);
        const Rgb got = across ? MeanOf(frame, at.x, at.y, h, w) : MeanOf(frame, at.x, at.y, w, h);
        if (want.r < 0) continue;
        EXPECT_TRUE(Near(got, want, 60)) << o->name() << " (kind " << o->Get<H_Fish>()->Fish_Type << ") at "
                                         << at.x << "," << at.y << " after " << second + 1 << " s: drawn "
                                         << got.r << "," << got.g << "," << got.b << ", its picture " << want.r
                                         << "," << want.g << "," << want.b;
        ++checked;
      }
    }
    EXPECT_GE(checked, 5) << "the round's fish were on screen and seen";
  }
}

}  // namespace
}  // namespace zedi::testing
