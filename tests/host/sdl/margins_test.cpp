#include "host/sdl/margins.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480, kHeight = 854;

// Rows and columns told apart by their colour: red counts rows, green columns.
uint32_t Pattern(int x, int y) { return 0xff000000u | (uint32_t(y & 255) << 16) | (uint32_t(x & 255) << 8) | 0x80u; }

struct Output {
  int width, height;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A window's output of `width` x `height`, drawn by SDL's software renderer, cleared to black.
struct Target {
  Target(int width, int height)
      : width(width),
        height(height),
        surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface),
        renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer) {
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
  }
  // Every pixel of the output (the logical size set aside: else only the letterbox is read).
  Output Read() {
    Output out{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    SDL_RenderSetLogicalSize(renderer.get(), 0, 0);
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), width * 4);
    return out;
  }
  int width, height;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
};

// The window's frame as the backend draws it: the margins, then the canvas in its letterbox.
Output Draw(int width, int height) {
  Target target(width, height);
  SDL_Renderer* renderer = target.renderer.get();
  std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> canvas(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight),
      SDL_DestroyTexture);
  std::vector<uint32_t> picture;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) picture.push_back(Pattern(x, y));
  SDL_UpdateTexture(canvas.get(), nullptr, picture.data(), kWidth * 4);
  host::sdl::Painter::Cover backdrop;
  backdrop.texture = canvas.get();
  host::sdl::FillMargins(renderer, backdrop, {});
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RenderCopy(renderer, canvas.get(), nullptr, nullptr);
  return target.Read();
}

// Near in every channel: a mirror drawn with nearest sampling may land a row of the canvas off.
bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 4) return false;
  return true;
}

std::string Hex(uint32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "%06x", c & 0xffffffu);
  return s;
}

// A tall phone, one so tall its margins are wider than the picture, and a wide monitor: the
// picture's surroundings continue it at every edge, and nothing is left black.
TEST(MarginsTest, TheBackgroundGoesOnPastEveryEdgeOfThePictureWithoutASeam) {
  struct Case {
    int width, height;
    bool bands_above;  // else beside
  };
  for (const Case c : {Case{390, 844, true}, Case{200, 1600, true}, Case{1280, 720, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Output out = Draw(c.width, c.height);
    const SDL_Rect picture = host::sdl::LetterboxOf(c.width, c.height);
    ASSERT_GT(c.bands_above ? picture.y : picture.x, 0) << "no margins to fill";
    // Every edge where two copies meet, the picture's own two and those further out.
    const int start = c.bands_above ? picture.y : picture.x, size = c.bands_above ? picture.h : picture.w;
    const int extent = c.bands_above ? c.height : c.width, across = c.bands_above ? c.width : c.height;
    int edges = 0;
    for (int edge = start - size * (start / size + 1); edge <= extent; edge += size) {
      if (edge <= 0 || edge >= extent) continue;
      ++edges;
      for (int along = 3; along < across; along += across / 7) {
        for (int d = 0; d < 3 && edge - 1 - d >= 0 && edge + d < extent; ++d) {
          const uint32_t before = c.bands_above ? out.At(along, edge - 1 - d) : out.At(edge - 1 - d, along);
          const uint32_t after = c.bands_above ? out.At(along, edge + d) : out.At(edge + d, along);
          ASSERT_TRUE(Near(before, after)) << "a seam at " << edge << " (" << along << ", " << d << "): " << Hex(before)
                                           << " against " << Hex(after);
        }
      }
    }
    EXPECT_GE(edges, 2);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) ASSERT_NE(out.At(x, y) & 0xffffffu, 0u) << "left black at " << x << ", " << y;
  }
}

// Where SDL's logical size draws the canvas, which is where the margins must meet it.
TEST(MarginsTest, TheLetterboxIsWhereSdlDrawsTheCanvas) {
  for (const auto& [w, h] : {std::pair{390, 844}, std::pair{1280, 720}, std::pair{480, 854}, std::pair{961, 1707}}) {
    Target target(w, h);
    SDL_RenderSetLogicalSize(target.renderer.get(), kWidth, kHeight);
    SDL_SetRenderDrawColor(target.renderer.get(), 255, 255, 255, 255);
    SDL_RenderFillRect(target.renderer.get(), nullptr);
    const Output out = target.Read();
    SDL_Rect drawn{w, h, 0, 0};
    int right = -1, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if ((out.At(x, y) & 0xffffffu) == 0) continue;
        drawn.x = std::min(drawn.x, x), drawn.y = std::min(drawn.y, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
    drawn.w = right - drawn.x + 1, drawn.h = bottom - drawn.y + 1;
    const SDL_Rect ours = host::sdl::LetterboxOf(w, h);
    EXPECT_TRUE(ours.x == drawn.x && ours.y == drawn.y && ours.w == drawn.w && ours.h == drawn.h)
        << w << "x" << h << ": ours " << ours.x << "," << ours.y << " " << ours.w << "x" << ours.h << ", SDL's "
        << drawn.x << "," << drawn.y << " " << drawn.w << "x" << drawn.h;
  }
}

}  // namespace
