/*
 * Checks which font face is found for a family name, and how single lines of text become cached
 * textures. Line looks for the text and its style in the cache and renders them on a miss; past
 * the limit, older lines make way. A family that isn't installed is replaced by another face, with
 * one warning in the log, which the fixture keeps readable.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "host/log.h"
#include "host/sdl/font_lookup.h"
#include "host/sdl/text_lines.h"
#include "host/sdl/warnings.h"

namespace {

// A software renderer on a small surface: enough to make line textures.
class TextLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    warnings_.SetLog(&log_);
  }
  // The cached lines hold textures of the renderer, and the renderer draws into the surface, so
  // they are released in that order. This also runs after a failed assertion in SetUp, hence the
  // null checks.
  void TearDown() override {
    lines_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  host::sdl::TextLines& Make(host::sdl::TextSettings settings) {
    lines_ = std::make_unique<host::sdl::TextLines>(renderer_, std::move(settings), warnings_);
    return *lines_;
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  host::Log log_;
  host::sdl::Warnings warnings_;
  std::unique_ptr<host::sdl::TextLines> lines_;
};

TEST(FontLookup, FindsTheTraditionalChineseFaceInsideItsCollection) {
  const host::sdl::FontFace face = host::sdl::FindFontFace("Noto Sans CJK TC", false);
  ASSERT_TRUE(face.exact) << "fonts-noto-cjk is a dependency; got " << face.family;
  EXPECT_NE(face.file.find(".tt"), std::string::npos) << face.file;
  EXPECT_GT(face.index, 0) << "face 0 of the collection is the Japanese one";
  const host::sdl::FontFace bold = host::sdl::FindFontFace("Noto Sans CJK TC", true);
  EXPECT_TRUE(bold.exact);
  EXPECT_NE(bold.file, face.file) << "a real bold face, not an emboldened regular";
}

TEST_F(TextLinesTest, LinesAreCachedByTextSizeBoldAndOutline) {
  auto& lines = Make({});
  const host::sdl::RenderedLine* a = lines.Line("押注", {24, false, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 30);
  // Getting the same pointer back shows that the line came from the cache and was not rendered
  // again.
  EXPECT_EQ(lines.Line("押注", {24, false, 0}), a);
  EXPECT_EQ(lines.CachedLines(), 1u);
  const host::sdl::RenderedLine* outlined = lines.Line("押注", {24, false, 2});
  ASSERT_NE(outlined, nullptr);
  EXPECT_NE(outlined->outline, nullptr);
  // An outline of 2 adds 2 on the left and 2 on the right.
  EXPECT_EQ(outlined->outline_width, outlined->width + 4);
  lines.Line("押注", {24, true, 0});
  lines.Line("押注", {30, false, 0});
  // Four keys so far: plain at 24, outlined, bold, and plain at 30. The repeated lookup added
  // none.
  EXPECT_EQ(lines.CachedLines(), 4u);
  EXPECT_EQ(lines.Line("", {24, false, 0}), nullptr);
  EXPECT_GT(lines.LineSkip(24, false), 24);
}

TEST_F(TextLinesTest, CacheKeepsOnlyTheMostRecentLines) {
  auto& lines = Make({.cache_lines = 3});
  for (int i = 0; i < 10; ++i) ASSERT_NE(lines.Line("行 " + std::to_string(i), {20, false, 0}), nullptr);
  EXPECT_EQ(lines.CachedLines(), 3u);
  const host::sdl::RenderedLine* recent = lines.Line("行 9", {20, false, 0});
  EXPECT_EQ(lines.CachedLines(), 3u) << "a hit adds nothing";
  EXPECT_NE(recent, nullptr);
}

TEST_F(TextLinesTest, MissingFamilyFallsBackToAFaceWithChineseAndSaysSoOnce) {
  auto& lines = Make({.family = "No Such Family Qq"});
  const host::sdl::RenderedLine* line = lines.Line("大獎", {24, false, 0});
  ASSERT_NE(line, nullptr);
  // Another size and weight asks for the missing family again, yet the log must name it just once.
  lines.Line("再來", {30, true, 0});
  size_t said = 0;
  for (const auto& l : log_.Lines()) said += l.find("No Such Family Qq") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_FALSE(lines.FontFile().empty());
}

}  // namespace
