#include "host/sdl/margins.h"

#include <SDL.h>

#include <cmath>

namespace host::sdl {
namespace {

constexpr int kWidth = static_cast<int>(kScreenWidth);
constexpr int kHeight = static_cast<int>(kScreenHeight);

// The copies of the canvas that tile the output round the picture, copy (0, 0) being the
// picture itself: copy k along an axis is the canvas mirrored when k is odd, so each meets
// its neighbours edge to edge.
struct Copies {
  int first_x, last_x, first_y, last_y;
};

Copies CopiesFor(const SDL_Rect& picture, int width, int height) {
  const auto before = [](int start, int size) { return -static_cast<int>(std::ceil(double(start) / size)); };
  const auto after = [](int start, int size, int total) {
    return static_cast<int>(std::ceil(double(total - start - size) / size));
  };
  return {before(picture.x, picture.w), after(picture.x, picture.w, width), before(picture.y, picture.h),
          after(picture.y, picture.h, height)};
}

// One axis of a cover in copy `k`: where its box (canvas pixels) lands in output pixels,
// and whether it is mirrored.
struct Span {
  float start, size;
  bool mirrored;
};

Span SpanIn(int k, float box_start, float box_size, int canvas, int picture_start, int picture_size) {
  const float scale = float(picture_size) / float(canvas);
  const bool odd = (k % 2) != 0;
  // Mirrored, canvas point c lands at (k + 1) * canvas - c: each copy meets its neighbours
  // at a like edge of the canvas.
  const float start = odd ? float(k + 1) * float(canvas) - box_start - box_size : float(k) * float(canvas) + box_start;
  return {float(picture_start) + start * scale, box_size * scale, odd};
}

void Extend(SDL_Renderer* renderer, const Painter::Cover& cover, const SDL_Rect& picture, const Copies& copies) {
  // The tint is the cover's here only: the texture is the sprite's wherever else it is drawn.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(cover.texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(cover.texture, &a);
  SDL_SetTextureColorMod(cover.texture, cover.r, cover.g, cover.b);
  SDL_SetTextureAlphaMod(cover.texture, cover.a);
  for (int ky = copies.first_y; ky <= copies.last_y; ++ky) {
    for (int kx = copies.first_x; kx <= copies.last_x; ++kx) {
      if (kx == 0 && ky == 0) continue;  // the picture's own place
      // A box larger than the canvas stays within its copy.
      const SDL_Rect zone{picture.x + kx * picture.w, picture.y + ky * picture.h, picture.w, picture.h};
      const Span x = SpanIn(kx, cover.box.x, cover.box.w, kWidth, picture.x, picture.w);
      const Span y = SpanIn(ky, cover.box.y, cover.box.h, kHeight, picture.y, picture.h);
      const SDL_FRect to{x.start, y.start, x.size, y.size};
      const int flip = (x.mirrored ? SDL_FLIP_HORIZONTAL : 0) | (y.mirrored ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderSetClipRect(renderer, &zone);
      SDL_RenderCopyExF(renderer, cover.texture, nullptr, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetTextureColorMod(cover.texture, r, g, b);
  SDL_SetTextureAlphaMod(cover.texture, a);
}

}  // namespace

SDL_Rect LetterboxOf(int width, int height) {
  // As SDL's own logical size does it: one scale, the picture's far side rounded down, centred.
  const double want = double(kWidth) / kHeight, real = double(width) / height;
  if (std::abs(want - real) < 0.0001) return {0, 0, width, height};
  if (want > real) {
    const int h = static_cast<int>(std::floor(kHeight * (double(width) / kWidth)));
    return {0, (height - h) / 2, width, h};
  }
  const int w = static_cast<int>(std::floor(kWidth * (double(height) / kHeight)));
  return {(width - w) / 2, 0, w, height};
}

void FillMargins(SDL_Renderer* renderer, const Painter::Cover& backdrop, const std::vector<Painter::Cover>& covers) {
  int w = 0, h = 0;
  if (!backdrop.texture || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const SDL_Rect picture = LetterboxOf(w, h);
  if (picture.w <= 0 || picture.h <= 0 || (picture.w == w && picture.h == h)) return;  // no margins
  const Copies copies = CopiesFor(picture, w, h);
  // Drawn in the output's own pixels: the logical size would clip it to the picture.
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  Extend(renderer, backdrop, picture, copies);
  for (const Painter::Cover& c : covers) {
    if (c.texture) {
      Extend(renderer, c, picture, copies);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer, nullptr);
    }
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
}

}  // namespace host::sdl
