/*
 * Wraps a cairo image surface for the sprite painters and supplies the colour arithmetic, paths
 * and paints they share. Painters draw through the context and call Canvas::Take at the end to
 * copy the result out. The helpers act on the context's own state: path helpers add to the current
 * path, paint helpers replace the current source, and a plain fill or stroke uses both and clears
 * the path, so the order of calls matters.
 */
#include "content/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

host::Pixels Canvas::Take() {
  // Cairo may hold drawing back, so the flush must come before the pixels are read.
  cairo_surface_flush(surface_);
  host::Pixels out;
  out.width = width_;
  out.height = height_;
  out.rgba.resize(static_cast<size_t>(width_) * height_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = row[x];  // native-endian premultiplied ARGB
      const uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Alpha 0 is skipped because it would divide by zero, and 255 has nothing to undo. With
      // alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128.
      if (a != 0 && a != 255) {  // undo the premultiplication, rounding to nearest
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      }
      out.rgba[static_cast<size_t>(y) * width_ + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return out;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corners overlap; a 10 by 40 box asked for
  // 12 gets 5.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between tip and notch, pi / points apart, which is 36 degrees for five
    // points. With turn 0 the first tip points straight up.
    const double a = turn - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void SetRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void UseGradient(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<ColourStop> stops) {
  for (const ColourStop& s : stops) cairo_pattern_add_color_stop_rgba(pattern, s.at, s.r, s.g, s.b, s.a);
  // The context takes its own reference here, so the destroy below gives up only the caller's, and
  // the pattern lives on while it is the source.
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a) {
  UseGradient(cr, cairo_pattern_create_linear(0, y0, 0, y1),
              {{0, top.r, top.g, top.b, a}, {1, bottom.r, bottom.g, bottom.b, a}});
}

void RadialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a_in, double a_out) {
  UseGradient(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, r),
              {{0, c.r, c.g, c.b, a_in}, {1, c.r, c.g, c.b, a_out}});
}

void FillPreserveStroke(cairo_t* cr, double width, Rgb stroke, double a) {
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, width);
  SetRgb(cr, stroke, a);
  cairo_stroke(cr);
}

void Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double a) {
  // Three widening passes fake a blur cheaply.
  for (int i = 3; i >= 1; --i) {
    // Each pass is lower and larger than the next: the first reaches 3 pixels out at the sides and
    // 7.5 below. Where all three overlap, an a of 0.35 adds up to about 0.31.
    RoundedRect(cr, x - i, y + 1.5 * i, w + 2 * i, h + i, r + i);
    cairo_set_source_rgba(cr, 0, 0, 0, a / 3);
    cairo_fill(cr);
  }
}

void Gloss(cairo_t* cr, double x, double y, double w, double h, double a) {
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h * 0.28);
  cairo_scale(cr, w * 0.42, h * 0.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring drops the scale but keeps the ellipse, since cairo stores path points already
  // transformed. The gradient below can then use plain coordinates, and its ends match the
  // ellipse's top and bottom.
  cairo_restore(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + h * 0.08, 0, y + h * 0.48);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void BevelPlate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face) {
  RoundedRect(cr, x, y, w, h, r);
  VerticalGradient(cr, y, y + h, Darker(face, 0.35), Darker(face, 0.65));
  cairo_fill(cr);
  const double rim = std::max(2.0, std::min(w, h) * 0.07);
  // The inner face sits high, leaving 0.6 rim above and 1.6 rim below, so the plate seems to have
  // a thick lower edge.
  RoundedRect(cr, x + rim, y + rim * 0.6, w - 2 * rim, h - 2.2 * rim, r - rim * 0.6);
  VerticalGradient(cr, y, y + h, Lighter(face, 0.35), Darker(face, 0.12));
  cairo_fill(cr);
  Gloss(cr, x + rim, y + rim * 0.6, w - 2 * rim, h - 2.2 * rim, 0.5);
}

}  // namespace art
