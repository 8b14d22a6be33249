/*
 * Draws small scenes through a headless backend and checks the 480 x 854 frame by sampling its
 * pixels. The fixture's helpers put objects in the world, Frame draws that world and copies the
 * canvas out, and the probes look colours up in reference pixels with y up. Tests that loop over
 * cases destroy their object and run a frame between cases, so that one case does not show in the
 * next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "host/sdl/backend.h"
#include "host/ui.h"
#include "tests/host/sdl/canvas_probe.h"
#include "tests/support/fixture.h"
#include "util/TextGradient.h"

namespace {

using zedi::testing::DistinctColours;
using zedi::testing::Near;
using zedi::testing::PixelAt;
using zedi::testing::Rgb;

constexpr Rgb kBackground{15, 18, 26};  // the painter's clear colour

// A solid sprite, left half one colour and right half another, so flips show.
host::Pixels Halves(int w, int h, uint32_t left, uint32_t right) {
  // Pixels are pushed row by row, the order in which PixelAt indexes them. With an odd width the
  // middle column counts as right: w = 5 gives 2 columns left and 3 right.
  host::Pixels p{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.rgba.push_back(x < w / 2 ? left : right);
  return p;
}

class SdlDrawTest : public zedi::testing::GameTest {
 protected:
  // Draws again on each call, so a change made to the world between two calls shows in the second
  // result.
  host::Pixels Frame() {
    backend_.Draw(world(), env().resources);
    host::Pixels p;
    EXPECT_TRUE(backend_.ReadPixels(&p));
    return p;
  }
  // The position is the rect's centre: {100, 700} with size {120, 80} covers x 40 to 160 and y 660
  // to 740.
  host::Object& Rect(const char* name, host::Vec2 at, host::Vec2 size, host::Color color) {
    host::Object& o = world().CreateObject(name);
    o.position = {at.x, at.y, 0};
    o.size = size;
    o.Add<host::Image>().color = color;
    return o;
  }
  host::Object& Label(const char* name, host::Vec2 at, host::Vec2 size, std::string text, int font_size) {
    host::Object& o = world().CreateObject(name);
    o.position = {at.x, at.y, 0};
    o.size = size;
    auto& t = o.Add<host::Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    return o;
  }
  host::sdl::Backend backend_{{.headless = true, .audio = false}};
};

TEST_F(SdlDrawTest, ClearsToTheDarkBackground) {
  ASSERT_TRUE(backend_.ok()) << backend_.error();
  const host::Pixels p = Frame();
  ASSERT_EQ(p.width, 480);
  ASSERT_EQ(p.height, 854);
  EXPECT_TRUE(Near(PixelAt(p, 240, 427), kBackground));
  // The box samples x 0 to 479 and y 0 to 853, exactly the canvas. A sample outside it would come
  // back as -1s and count as a second colour.
  EXPECT_EQ(DistinctColours(p, 240, 427, 480, 854), 1u);
}

TEST_F(SdlDrawTest, ImageFillsItsRectInItsColourWithYUp) {
  Rect("red", {100, 700}, {120, 80}, {1, 0, 0, 1});
  const host::Pixels p = Frame();
  EXPECT_TRUE(Near(PixelAt(p, 100, 700), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(p, 100 + 55, 700 + 35), {255, 0, 0})) << "inside the corner";
  EXPECT_TRUE(Near(PixelAt(p, 100 + 65, 700), kBackground)) << "past the right edge";
  // The mirrored height is 854 - 700 = 154, where the rect would appear if y were taken as growing
  // downwards.
  EXPECT_TRUE(Near(PixelAt(p, 100, 854 - 700), kBackground)) << "y is up: nothing at the mirrored height";
}

TEST_F(SdlDrawTest, SpriteImageIsTintedByItsColourAndScaledWithItsParent) {
  env().resources.AddSprite("Test/White", 8, 8, [] { return Halves(8, 8, 0xffffffff, 0xffffffff); });
  host::Object& parent = world().CreateObject("parent");
  parent.position = {240, 400, 0};
  parent.scale = {2, 2, 1};
  // The child sets no position, so it sits on its parent at {240, 400}. Doubled to 80 x 40 it
  // covers x 200 to 280 and y 380 to 420: the sample at (276, 416) is inside, though it would be
  // outside the unscaled rect, and (284, 400) is just past the edge.
  host::Object& child = world().CreateObject("child", &parent);
  child.size = {40, 20};
  auto& image = child.Add<host::Image>();
  image.sprite = env().resources.GetSprite("Test/White");
  image.color = {0, 1, 0, 1};
  const host::Pixels p = Frame();
  EXPECT_TRUE(Near(PixelAt(p, 240, 400), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(p, 240 + 36, 400 + 16), {0, 255, 0})) << "the parent's scale doubles the rect";
  EXPECT_TRUE(Near(PixelAt(p, 240 + 44, 400), kBackground));
}

TEST_F(SdlDrawTest, HalfAlphaBlendsOverWhatIsBeneath) {
  Rect("under", {240, 427}, {100, 100}, {0, 0, 1, 1});
  Rect("over", {240, 427}, {100, 100}, {1, 0, 0, 0.5f});
  // Half of the red above and half of the blue beneath give 0.5 * 255, about 128 each. If the
  // upper rect were opaque, blue would be 0.
  const Rgb c = PixelAt(Frame(), 240, 427);
  EXPECT_NEAR(c.r, 128, 8);
  EXPECT_NEAR(c.b, 128, 8);
}

TEST_F(SdlDrawTest, NothingIsDrawnForHiddenObjects) {
  struct Case {
    const char* what;
    void (*hide)(host::Object& parent, host::Object& self);
  };
  const Case cases[] = {
      {"inactive object", [](host::Object&, host::Object& o) { o.SetActive(false); }},
      {"inactive parent", [](host::Object& parent, host::Object&) { parent.SetActive(false); }},
      {"disabled image", [](host::Object&, host::Object& o) { o.Get<host::Image>()->enabled = false; }},
      {"zero alpha", [](host::Object&, host::Object& o) { o.Get<host::Image>()->SetAlpha(0); }},
  };
  for (const Case& c : cases) {
    host::Object& parent = world().CreateObject("parent");
    host::Object& o = Rect("hidden", {240, 427}, {200, 200}, {1, 1, 0, 1});
    o.SetParent(&parent);
    c.hide(parent, o);
    // Left visible, the rect would cover this point in yellow, so background here means that
    // nothing was drawn.
    EXPECT_TRUE(Near(PixelAt(Frame(), 240, 427), kBackground)) << c.what;
    world().Destroy(&parent);
    RunFrames(1);
  }
}

TEST_F(SdlDrawTest, LaterObjectsAndHigherLayersDrawOnTop) {
  // Created first, so creation order alone would put it at the bottom and only its layer can lift
  // it. The rects cover x 150 to 250, 190 to 290 and 230 to 330: x = 260 lies in first and second,
  // x = 220 in high and first.
  host::Object& high = Rect("high", {200, 427}, {100, 100}, {0, 0, 1, 1});
  high.layer = 5;
  Rect("first", {240, 427}, {100, 100}, {1, 0, 0, 1});
  Rect("second", {280, 427}, {100, 100}, {0, 1, 0, 1});
  const host::Pixels p = Frame();
  EXPECT_TRUE(Near(PixelAt(p, 260, 427), {0, 255, 0})) << "second over first";
  EXPECT_TRUE(Near(PixelAt(p, 220, 427), {0, 0, 255})) << "layer 5 over both";
}

TEST_F(SdlDrawTest, RotatedAndFlippedSpritesTurnTheRightWay) {
  // 120 x 20 bar, red on its left half, blue on its right.
  env().resources.AddSprite("Test/Bar", 120, 20, [] { return Halves(120, 20, 0xffff0000, 0xff0000ff); });
  struct Case {
    float degrees;
    bool flip;
    host::Vec2 red_at, blue_at;  // offsets from the centre
  };
  // A counter-clockwise quarter turn takes (x, y) to (-y, x), so the red end at (-40, 0) lands at
  // (0, -40).
  const Case cases[] = {
      {0, false, {-40, 0}, {40, 0}},
      {0, true, {40, 0}, {-40, 0}},
      {90, false, {0, -40}, {0, 40}},  // counter-clockwise: the left end swings down
      {-90, false, {0, 40}, {0, -40}},
      {180, false, {40, 0}, {-40, 0}},
  };
  for (const Case& c : cases) {
    host::Object& o = world().CreateObject("bar");
    o.position = {240, 427, 0};
    o.euler.z = c.degrees;
    auto& r = o.Add<host::SpriteRenderer>();
    // No size is set on the object, so the samples 40 px from the centre expect the bar to reach
    // that far by the sprite's own size.
    r.sprite = env().resources.GetSprite("Test/Bar");
    r.flip_x = c.flip;
    const host::Pixels p = Frame();
    EXPECT_TRUE(Near(PixelAt(p, 240 + c.red_at.x, 427 + c.red_at.y), {255, 0, 0}, 30)) << c.degrees << " " << c.flip;
    EXPECT_TRUE(Near(PixelAt(p, 240 + c.blue_at.x, 427 + c.blue_at.y), {0, 0, 255}, 30)) << c.degrees << " " << c.flip;
    // A bar left lying flat would cover this point. Upright it is 20 px wide and ends 10 px from
    // the centre.
    if (c.degrees == 90) {
      EXPECT_TRUE(Near(PixelAt(p, 240 + 40, 427), kBackground)) << "the bar stands upright";
    }
    world().Destroy(&o);
    RunFrames(1);
  }
}

TEST_F(SdlDrawTest, TraditionalChineseTextIsDrawnWithRealGlyphs) {
  Label("a", {240, 600}, {400, 80}, "龍虎大獎", 40);
  Label("b", {240, 300}, {400, 80}, "籌碼押注", 40);
  const host::Pixels p = Frame();
  // A plain filled rect on the background would give 2 colours; smoothed glyph edges add many
  // shades between ink and background.
  EXPECT_GT(DistinctColours(p, 240, 600, 400, 80), 8u) << "anti-aliased glyphs, not an empty rect";
  // Missing glyphs would draw the same boxes for both texts.
  size_t differing = 0;
  // Both labels share x, size and font size, so equal offsets compare like with like. With a
  // tolerance of 0 the slightest difference counts, out of 200 x 60 = 12000 samples.
  for (float y = -30; y < 30; ++y)
    for (float x = -100; x < 100; ++x)
      if (!Near(PixelAt(p, 240 + x, 600 + y), PixelAt(p, 240 + x, 300 + y), 0)) ++differing;
  EXPECT_GT(differing, 500u);
  EXPECT_TRUE(Near(PixelAt(p, 240, 427), kBackground)) << "between the two texts";
}

TEST_F(SdlDrawTest, LinesStackDownwardsAndFollowTheAlignment) {
  struct Case {
    host::Align align;
    float ink_x, empty_x;  // offsets from the centre where the short second line has ink or none
  };
  const Case cases[] = {
      {host::Align::kLeft, -170, 170},
      {host::Align::kCenter, 0, 170},
      {host::Align::kRight, 170, -170},
  };
  for (const Case& c : cases) {
    host::Object& o = Label("lines", {240, 427}, {400, 200}, "WWWWWWWWWWWWWWW\nWW", 40);
    o.Get<host::Text>()->align = c.align;
    const host::Pixels p = Frame();
    // Second line sits below the centre; sample a strip through it.
    auto ink = [&](float x) { return DistinctColours(p, 240 + x, 427 - 28, 40, 30) > 1; };
    EXPECT_TRUE(ink(c.ink_x)) << static_cast<int>(c.align);
    EXPECT_FALSE(ink(c.empty_x)) << static_cast<int>(c.align);
    EXPECT_GT(DistinctColours(p, 240, 427 + 28, 300, 30), 1u) << "the first line is above";
    world().Destroy(&o);
    RunFrames(1);
  }
}

TEST_F(SdlDrawTest, MeshModifierVertexColoursShowAtTopAndBottom) {
  host::Object& o = Label("gradient", {240, 427}, {440, 200}, "█████", 120);
  auto& g = o.Add<TextGradient>();
  g.topColor = {255, 0, 0, 255};
  g.bottomColor = {0, 0, 255, 255};
  const host::Pixels p = Frame();
  // Find the inked rows of the block glyphs at the centre column.
  int top = -1, bottom = -1;
  // y runs upwards, so the first inked row is the bottom and the last one found is the top. With
  // no ink both stay at -1, the difference is 0 and the assertion below stops the test before -1
  // is used as a row.
  for (int y = 0; y < 854; ++y)
    if (!Near(PixelAt(p, 240, static_cast<float>(y)), kBackground, 2)) {
      if (bottom < 0) bottom = y;
      top = y;
    }
  ASSERT_GT(top - bottom, 40) << "the glyphs were drawn";
  // Sampled 3 px inside the glyph to keep clear of its smoothed edge. The lead of 80 asks for a
  // clearly stronger colour, not a pure one.
  const Rgb high = PixelAt(p, 240, static_cast<float>(top - 3));
  const Rgb low = PixelAt(p, 240, static_cast<float>(bottom + 3));
  EXPECT_GT(high.r, high.b + 80) << "red near the top";
  EXPECT_GT(low.b, low.r + 80) << "blue near the bottom";
}

TEST_F(SdlDrawTest, OutlineDrawsAroundTheGlyphsInItsColour) {
  host::Object& o = Label("outlined", {240, 427}, {400, 120}, "█", 80);
  auto& t = *o.Get<host::Text>();
  t.color = {1, 1, 1, 1};
  t.outline = {0, 1, 0, 1};
  const host::Pixels p = Frame();
  // Walks left from the centre to the first pixel that is not white. If the centre itself is not
  // white, x stays at 240 and the next check fails; the bound at 100 ends the walk if the white
  // never stops.
  int x = 240;
  while (x > 100 && Near(PixelAt(p, static_cast<float>(x), 427), {255, 255, 255}, 20)) --x;
  EXPECT_LT(x, 240) << "the block is white inside";
  bool green = false;
  // Looks at that pixel and the 7 to its left, with a wide tolerance because the rim may blend
  // with its neighbours.
  for (int dx = 0; dx < 8; ++dx) green |= Near(PixelAt(p, static_cast<float>(x - dx), 427), {0, 255, 0}, 40);
  EXPECT_TRUE(green) << "a green rim outside the white";
}

TEST_F(SdlDrawTest, PressedButtonLooksDarker) {
  host::Object& o = Rect("BTN_Test", {240, 427}, {100, 60}, {1, 1, 1, 1});
  o.Add<host::Button>();
  const Rgb up = PixelAt(Frame(), 240, 427);
  // The press is held while the second frame is drawn and let go after the comparison.
  ASSERT_TRUE(world().Press("BTN_Test"));
  const Rgb down = PixelAt(Frame(), 240, 427);
  EXPECT_LT(down.r, up.r - 20);
  world().ReleaseHeld();
}

TEST_F(SdlDrawTest, ScreenshotIsTheLastFrameAsA480By854Png) {
  Rect("red", {240, 427}, {100, 100}, {1, 0, 0, 1});
  // The screenshot comes from this same draw, so its pixels can be compared with p.
  const host::Pixels p = Frame();
  const std::string file = (std::filesystem::path(data_dir()) / "shot.png").string();
  ASSERT_TRUE(backend_.SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks a format to suit the file. Converted to ARGB8888, its words have the layout
  // of p.rgba.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 480);
  EXPECT_EQ(argb->h, 854);
  // The pitch is in bytes and may include padding, so the step from row to row is pitch / 4 words
  // and not the width.
  const auto* row = static_cast<const uint32_t*>(argb->pixels) + (854 - 427) * (argb->pitch / 4);
  EXPECT_EQ(row[240] & 0xffffff, p.rgba[(854 - 427) * 480 + 240] & 0xffffff);
  // Also compared with a fixed red, since two equally blank pictures would pass the check above.
  EXPECT_EQ(row[240] & 0xffffff, 0xff0000u);
  SDL_FreeSurface(argb);
}

// A backend that has started but not drawn has no frame to give: ok() is true, yet both reads
// report failure.
TEST(SdlDrawWithoutFrame, NoScreenshotBeforeTheFirstDraw) {
  host::sdl::Backend backend({.headless = true, .audio = false});
  ASSERT_TRUE(backend.ok());
  host::Pixels p;
  EXPECT_FALSE(backend.ReadPixels(&p));
  EXPECT_FALSE(backend.SaveScreenshot("/nonexistent/never.png"));
}

}  // namespace
