/*
 * Checks that a gradient recolours text vertices between a bottom and a top colour according to
 * their height. The first test hands made-up vertices straight to ModifyMesh; the second adds the
 * component to text objects in a game world and reads the mesh they produce. Colours are turned
 * from floats into bytes before comparing, so the expected values can be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/ui.h"
#include "host/world.h"
#include "tests/support/fixture.h"
#include "util/TextGradient.h"

// Lets failures print colours as numbers; found by lookup beside the type.
void PrintTo(const TextGradient::Color32& c, std::ostream* os) {
  *os << "(" << +c.r << "," << +c.g << "," << +c.b << "," << +c.a << ")";
}

namespace {

using Rgba = TextGradient::Color32;

Rgba Bytes(const host::Color& c) {
  // Rounding matters: a byte divided by 255 and multiplied again may land just under the whole
  // number, and a plain cast would then lose one.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}


std::vector<host::TextVertex> AtHeights(const std::vector<float>& ys) {
  std::vector<host::TextVertex> mesh;
  for (float y : ys) mesh.push_back({{0, y}, {1, 0, 0, 1}});  // red, which the gradient replaces
  return mesh;
}

TEST(TextGradientTest, MixesBottomToTopByHeight) {
  // The grey is 127 because half of 255 is 127.5 and the expected mix drops the fraction. In the
  // same way a quarter gives 63 from 63.75, and alpha halfway from 255 to 128 gives 191.
  const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255}, grey{127, 127, 127, 255};
  const struct {
    const char* what;
    // The mix is measured between the lowest and highest vertex, not from zero: between -30 and
    // 10, a height of -10 is halfway. With equal heights there is no span, and every vertex takes
    // the bottom colour.
    std::vector<float> heights;
    Rgba bottom, top;
    std::vector<Rgba> expected;
  } cases[] = {
      {"one line", {-20, 20, 20, -20}, black, white, {black, white, white, black}},
      {"halfway up", {0, 5, 10}, black, white, {black, grey, white}},
      {"below zero", {-30, -10, 10}, black, white, {black, grey, white}},
      {"a quarter", {0, 1, 4}, black, white, {black, {63, 63, 63, 255}, white}},
      {"one height", {3, 3, 3}, black, white, {black, black, black}},
      {"own colours", {0, 1, 2}, {255, 0, 0, 255}, {0, 0, 255, 128},
       {{255, 0, 0, 255}, {127, 0, 127, 191}, {0, 0, 255, 128}}},
  };
  for (const auto& c : cases) {
    TextGradient gradient;
    gradient.bottomColor = c.bottom;
    gradient.topColor = c.top;
    std::vector<host::TextVertex> mesh = AtHeights(c.heights);
    gradient.ModifyMesh(mesh);
    // This must stop the test on a mismatch, as the loop below indexes both lists by the mesh's
    // size.
    ASSERT_EQ(mesh.size(), c.expected.size());
    for (size_t i = 0; i < mesh.size(); ++i) {
      EXPECT_EQ(Bytes(mesh[i].color), c.expected[i]) << c.what << ", vertex " << i;
      EXPECT_EQ(mesh[i].position.y, c.heights[i]) << "positions stay";
    }
  }
  std::vector<host::TextVertex> empty;
  TextGradient().ModifyMesh(empty);
  EXPECT_TRUE(empty.empty());
}

class TextGradientOnScreenTest : public zedi::testing::GameTest {};

TEST_F(TextGradientOnScreenTest, HooksTheTextMeshWhicheverComponentComesFirst) {
  host::Object& before = world().CreateObject("Title");
  auto& text = before.Add<host::Text>();
  before.Add<TextGradient>();
  host::Object& after = world().CreateObject("Subtitle");
  // Only the top colour is set here; the other title keeps both defaults, which the checks below
  // expect to be white over black.
  after.Add<TextGradient>().topColor = {0, 255, 0, 255};
  auto& late_text = after.Add<host::Text>();
  // One frame runs before the meshes are read, with the components added in either order.
  RunFrames(1);

  // Two lines: the top of the first line is white, the bottom of the second black, the
  // shared middle halfway.
  const std::vector<host::TextVertex> mesh = text.Mesh(200, 40, 2);
  // Each line of text has four vertices, so 0 to 3 belong to the first line and 4 to 7 to the
  // second.
  ASSERT_EQ(mesh.size(), 8u);
  EXPECT_EQ(Bytes(mesh[1].color), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(Bytes(mesh[0].color), (Rgba{127, 127, 127, 255}));
  EXPECT_EQ(Bytes(mesh[4].color), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Bytes(late_text.Mesh(100, 30, 1)[1].color), (Rgba{0, 255, 0, 255}));
}

}  // namespace
