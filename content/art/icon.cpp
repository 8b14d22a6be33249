/*
 * Paints its picture back to front on a 256-unit grid stretched to the wanted size, with the save
 * and restore pair handing the caller's transform back unchanged.
 */
#include "content/art/icon.h"

#include <cmath>

#include "content/art/canvas.h"
#include "content/art/symbols.h"

namespace art {

void PaintIcon(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / 256.0, size / 256.0);  // drawn on a 256 grid
  Shadow(cr, 14, 18, 228, 228, 44);
  BevelPlate(cr, 12, 12, 232, 232, 44, Hex(0x7a2cc9));
  // The light ring: twelve lamps, the top one lit.
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i < 12; ++i) {
    // Angles run clockwise from the top: i = 0 gives (128, 42), i = 3 gives (214, 128).
    const double a = i * kPi / 6;
    const double x = 128 + 86 * std::sin(a), y = 128 - 86 * std::cos(a);
    const bool lit = i == 0;
    if (lit) {
      RadialGlow(cr, x, y, 30, Hex(0xfff2a0), 0.9);
      cairo_paint(cr);
    }
    cairo_arc(cr, x, y, 12, 0, 2 * kPi);
    SetRgb(cr, lit ? Hex(0xfff6c0) : Hex(0xf0b030), 1);
    FillPreserveStroke(cr, 2.5, Hex(0x3a1060));
  }
  DrawSymbol(cr, 7, 128, 128, 112);
  cairo_restore(cr);
}

}  // namespace art
