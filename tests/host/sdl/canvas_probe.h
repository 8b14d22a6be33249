#pragma once
// Reading a drawn 480 x 854 frame in the world's terms (reference pixels, y up).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "host/math.h"
#include "host/resources.h"

namespace zedi::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb PixelAt(const host::Pixels& p, float x, float y) {
  // Row r of the canvas covers the world's heights 853 - r .. 854 - r.
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(host::kScreenHeight - y - 0.5f));
  if (cx < 0 || cy < 0 || cx >= p.width || cy >= p.height) return {-1, -1, -1};
  const uint32_t v = p.rgba[static_cast<size_t>(cy) * static_cast<size_t>(p.width) + static_cast<size_t>(cx)];
  return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// How many different colours lie in the box centred on (x, y), w by h reference pixels.
inline size_t DistinctColours(const host::Pixels& p, float x, float y, float w, float h) {
  std::set<uint32_t> seen;
  for (float yy = y - h / 2; yy < y + h / 2; ++yy)
    for (float xx = x - w / 2; xx < x + w / 2; ++xx) {
      const Rgb c = PixelAt(p, xx, yy);
      seen.insert(static_cast<uint32_t>((c.r << 16) | (c.g << 8) | c.b));
    }
  return seen.size();
}

}  // namespace zedi::testing
