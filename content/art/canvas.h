#pragma once
// A cairo drawing surface that hands back host::Pixels, and the few shape helpers every
// family of art shares (rounded rectangles, gradients, gloss). Include only in content/.

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

#include "host/resources.h"

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb Hex(uint32_t rgb);                       // 0xRRGGBB
Rgb Mix(Rgb a, Rgb b, double t);             // a at 0, b at 1
Rgb Lighter(Rgb c, double t);                // towards white
Rgb Darker(Rgb c, double t);                 // towards black

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  host::Pixels Take();  // un-premultiplied 0xAARRGGBB, top row first

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// ---- Paths and paints ----
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void SetRgb(cairo_t* cr, Rgb c, double a = 1);
struct ColourStop {
  double at, r, g, b, a = 1;
};
void UseGradient(cairo_t* cr, cairo_pattern_t* pattern,
                 std::initializer_list<ColourStop> stops);  // as source; takes the pattern
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a = 1);  // as source
void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a_in, double a_out = 0);  // as source
void FillPreserveStroke(cairo_t* cr, double width, Rgb stroke, double a = 1);  // fill current path, outline it

// A chunky bevelled plate: dark rim, gradient face, a gloss highlight on its upper half.
void BevelPlate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face);
// A soft drop shadow under a rounded rectangle.
void Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double a = 0.35);
// A white gloss ellipse across the upper part of a box (the wet casual-game shine).
void Gloss(cairo_t* cr, double x, double y, double w, double h, double a = 0.45);

}  // namespace art
