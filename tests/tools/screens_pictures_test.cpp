// Pictures of the game's screens carry real content: each screen is reached by playing,
// drawn by the headless renderer, and checked pixel by pixel.

#include <gtest/gtest.h>

#include <set>

#include "app/game.h"
#include "host/sdl/backend.h"
#include "host/ui.h"
#include "rules/ZeDiData02.h"
#include "tools/screens/scenes.h"

namespace {

struct Rect {
  int x0, y0, x1, y1;  // pixels of the picture, top row 0
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

Rect PictureRect(const host::Object& o) {
  const host::Vec3 c = o.WorldPosition();
  const host::Vec2 s = o.WorldScale();
  const float hw = std::abs(o.size.x * s.x) / 2, hh = std::abs(o.size.y * s.y) / 2;
  return {static_cast<int>(c.x - hw) - 1, static_cast<int>(host::kScreenHeight - (c.y + hh)) - 1,
          static_cast<int>(c.x + hw) + 2, static_cast<int>(host::kScreenHeight - (c.y - hh)) + 2};
}

// The topmost live object of that name: the table's own credit, not that of the fish room
// the table keeps beneath itself.
host::Object* FindTopmost(const host::World& world, const std::string& name) {
  host::Object* found = nullptr;
  for (host::Object* o : world.DrawOrder())
    if (o->name() == name && o->ActiveInHierarchy()) found = o;
  return found;
}

class PicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backend_ = new host::sdl::Backend({.headless = true, .audio = false}); }
  static void TearDownTestSuite() {
    delete backend_;
    backend_ = nullptr;
  }

  host::Pixels Draw(zedi::Game& s) {
    host::Pixels p;
    backend_->Draw(s.world(), s.resources());
    EXPECT_TRUE(backend_->ReadPixels(&p));
    return p;
  }

  // Pixels that differ between two pictures, inside and outside a rectangle.
  static std::pair<int, int> Differences(const host::Pixels& a, const host::Pixels& b, Rect r) {
    int inside = 0, outside = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (a.rgba[y * a.width + x] != b.rgba[y * b.width + x]) ++(r.Contains(x, y) ? inside : outside);
    return {inside, outside};
  }

  static const screens::Scene& SceneNamed(const std::string& name) {
    for (const auto& s : screens::AllScenes())
      if (s.name == name) return s;
    throw std::runtime_error("no scene " + name);
  }

  static host::sdl::Backend* backend_;
};

host::sdl::Backend* PicturesTest::backend_ = nullptr;

TEST_F(PicturesTest, EveryScreenIsAFullPictureNotABlank) {
  ASSERT_TRUE(backend_->ok()) << backend_->error();
  for (const auto& scene : screens::AllScenes()) {
    auto game = screens::Reach(scene, true, 200);
    ASSERT_NE(game, nullptr) << scene.name;
    const host::Pixels p = Draw(*game);
    ASSERT_EQ(p.width, 480);
    ASSERT_EQ(p.height, 854);
    std::set<uint32_t> colours(p.rgba.begin(), p.rgba.end());
    EXPECT_GT(colours.size(), 500u) << scene.name << ": too few colours for a painted screen";
    // Every quarter of the screen has something drawn in it.
    for (int q = 0; q < 4; ++q) {
      std::set<uint32_t> local;
      for (int y = q * 213; y < (q + 1) * 213; ++y)
        for (int x = 0; x < 480; x += 3) local.insert(p.rgba[y * 480 + x]);
      EXPECT_GT(local.size(), 20u) << scene.name << ": quarter " << q << " is nearly flat";
    }
  }
}

TEST_F(PicturesTest, TheScenesTextsAreDrawnInTheirPlaceInBothLanguages) {
  for (const auto& scene : screens::AllScenes()) {
    for (bool english : {true, false}) {
      auto game = screens::Reach(scene, english, 200);
      ASSERT_NE(game, nullptr) << scene.name;
      for (const auto& name : scene.texts) {
        host::Object* o = FindTopmost(game->world(), name);
        ASSERT_NE(o, nullptr) << scene.name << ": " << name;
        auto* text = o->Get<host::Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text.empty()) << name;
        const host::Pixels with = Draw(*game);
        const std::string kept = text->text;
        text->text.clear();
        const host::Pixels without = Draw(*game);
        text->text = kept;
        const auto [inside, outside] = Differences(with, without, PictureRect(*o));
        EXPECT_GT(inside, 20) << scene.name << ": " << name << " \"" << kept << "\" is not drawn";
        EXPECT_EQ(outside, 0) << scene.name << ": " << name << " draws outside its place";
      }
    }
  }
}

TEST_F(PicturesTest, TheLitLampIsWhereTheRulesStopped) {
  for (const char* name : {"table-win", "table-train"}) {
    auto game = screens::Reach(SceneNamed(name), true, 200);
    ASSERT_NE(game, nullptr) << name;
    std::set<int> lit = {ZeDiData02::R_LightNum};
    if (ZeDiData02::IsTrainLight) lit.insert(ZeDiData02::R_LightNum5.begin(), ZeDiData02::R_LightNum5.end());
    // The stop blinks: wait for its bright half.
    auto lamp = [&](int i) { return game->world().Find("Roll_Light_" + std::to_string(i))->Get<host::Image>(); };
    for (int i = 0; i < 12 && lamp(ZeDiData02::R_LightNum)->color.a < 1; ++i) screens::RunFor(*game, 1.0 / 60);
    const host::Pixels shown = Draw(*game);
    for (int i = 0; i < ZeDiData02::kLamps; ++i) {
      host::Image* image = lamp(i);
      const bool was = image->enabled;
      image->enabled = false;
      const host::Pixels hidden = Draw(*game);
      image->enabled = was;
      const auto [inside, outside] = Differences(shown, hidden, PictureRect(image->object()));
      EXPECT_EQ(outside, 0) << name << ": lamp " << i;
      if (lit.count(i)) {
        EXPECT_GT(inside, 100) << name << ": the stop lamp " << i << " is not lit";
      } else {
        EXPECT_EQ(inside, 0) << name << ": lamp " << i << " is lit but the rules stopped on " << ZeDiData02::R_LightNum;
      }
    }
  }
}

}  // namespace
