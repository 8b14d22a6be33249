#pragma once
// The fish shop's card frame: its size and the rising bubbles painted on it, in the card's
// own pixels (top row 0). The shop's template keeps the card's texts clear of the bubbles.

#include <array>

namespace art {

inline constexpr int kShopItemWidth = 108;
inline constexpr int kShopItemHeight = 134;

struct Bubble {
  double x, y, radius;
};
// Up the left edge of the picture well, well above the price row.
inline constexpr std::array<Bubble, 3> kShopItemBubbles{{{14, 47, 2.5}, {18, 34, 3.5}, {14, 20, 4.5}}};
inline constexpr double kShopItemBubbleLine = 1.2;

struct PixelBox {
  double x0, y0, x1, y1;
};
// The box the bubbles take, outline included.
constexpr PixelBox ShopItemBubbleBox() {
  PixelBox box{kShopItemWidth, kShopItemHeight, 0, 0};
  for (const Bubble& b : kShopItemBubbles) {
    const double r = b.radius + kShopItemBubbleLine / 2;
    if (b.x - r < box.x0) box.x0 = b.x - r;
    if (b.y - r < box.y0) box.y0 = b.y - r;
    if (b.x + r > box.x1) box.x1 = b.x + r;
    if (b.y + r > box.y1) box.y1 = b.y + r;
  }
  return box;
}

}  // namespace art
