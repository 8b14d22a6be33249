/*
 * Checks how a world object becomes a rectangle on the 480 x 854 canvas, and how large a window
 * fits a display. Place folds the parent's position, turn and scale into one placement, and
 * LocalToCanvas maps points of the object through it. World y runs up and canvas y runs down, so
 * heights are expected as 854 minus the world's and angles change sign.
 */
#include <gtest/gtest.h>

#include "host/sdl/geometry.h"
#include "tests/support/fixture.h"

namespace {

class SdlGeometryTest : public zedi::testing::GameTest {};

TEST_F(SdlGeometryTest, ChildRectFollowsParentPositionRotationAndScale) {
  host::Object& parent = world().CreateObject("parent");
  parent.position = {100, 200, 0};
  parent.euler.z = 90;
  parent.scale = {2, 2, 1};
  host::Object& child = world().CreateObject("child", &parent);
  // Scaled by 2 the offset is (20, 0), and the quarter turn makes it (0, 20), so the centre lies
  // at world (100, 220).
  child.position = {10, 0, 0};
  child.size = {30, 10};
  const host::sdl::Placement p = host::sdl::Place(child);
  EXPECT_NEAR(p.centre.x, 100, 1e-3);
  EXPECT_NEAR(p.centre.y, 854 - 220, 1e-3) << "the parent's quarter turn puts the child above it";
  EXPECT_NEAR(p.size.x, 60, 1e-3);
  EXPECT_NEAR(p.size.y, 20, 1e-3);
  EXPECT_FLOAT_EQ(p.angle, -90);
  // The child's right edge points up the world, so up the canvas (smaller y).
  const host::Vec2 right = host::sdl::LocalToCanvas(p, {15, 0});
  EXPECT_NEAR(right.x, 100, 1e-3);
  EXPECT_NEAR(right.y, 854 - 220 - 30, 1e-3);
}

TEST_F(SdlGeometryTest, NegativeScaleMirrorsAndNoRectUsesTheNaturalSize) {
  host::Object& o = world().CreateObject("o");
  o.position = {240, 427, 0};
  o.scale = {-1, 1, 1};
  const host::sdl::Placement p = host::sdl::Place(o, {50, 20});
  EXPECT_TRUE(p.flip_x);
  EXPECT_FLOAT_EQ(p.size.x, 50);
  EXPECT_NEAR(host::sdl::LocalToCanvas(p, {25, 0}).x, 215, 1e-3);
}

TEST(SdlWindowSize, FitsTheDisplayKeepingThePortraitAspect) {
  struct Case {
    host::Vec2 usable, expect;
  };
  // For example, 936 high gives 936 * 480 / 854 = 526 wide, and 360 wide gives 360 * 854 / 480 =
  // 640.5 high.
  const Case cases[] = {
      {{1920, 1040}, {526, 936}},  // a landscape desktop: 90 % of its height
      {{800, 1280}, {647, 1152}},  // a portrait display: still its height
      {{400, 1400}, {360, 641}},   // a narrow display: its width rules
  };
  for (const Case& c : cases) {
    const host::Vec2 got = host::sdl::WindowSizeFor(c.usable, 0.9f);
    EXPECT_NEAR(got.x, c.expect.x, 1) << c.usable.x << "x" << c.usable.y;
    EXPECT_NEAR(got.y, c.expect.y, 1) << c.usable.x << "x" << c.usable.y;
  }
}

}  // namespace
