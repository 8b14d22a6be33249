#include <cmath>
#include <cstdint>

#include "content/art/art_paths.h"
#include "content/art/canvas.h"
#include "content/art/families.h"

namespace art {
namespace {

constexpr int kW = 480, kH = 854;

// Scattered details must look the same on every start, so they come from a fixed sequence.
// Draw each value into a named constant before the call that uses it: the order in which a
// call's arguments are evaluated differs between compilers, and so would the picture.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed) {}
  double Next() {  // [0, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / static_cast<double>(1u << 24);
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

void Sunburst(cairo_t* cr, double cx, double cy, int rays, Rgb c, double a) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  for (int i = 0; i < rays; ++i) {
    const double t0 = i * 2 * M_PI / rays, t1 = t0 + M_PI / rays;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 1200 * std::cos(t0), 1200 * std::sin(t0));
    cairo_line_to(cr, 1200 * std::cos(t1), 1200 * std::sin(t1));
    cairo_close_path(cr);
  }
  cairo_restore(cr);
  SetRgb(cr, c, a);
  cairo_fill(cr);
}

void Bokeh(cairo_t* cr, Scatter& rnd, int count, Rgb a, Rgb b) {
  for (int i = 0; i < count; ++i) {
    const double x = rnd.Range(0, kW), y = rnd.Range(0, kH), r = rnd.Range(4, 22);
    const Rgb colour = Mix(a, b, rnd.Next());
    const double alpha = rnd.Range(0.15, 0.4);
    RadialGlow(cr, x, y, r, colour, alpha);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void Sparkles(cairo_t* cr, Scatter& rnd, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = rnd.Range(0, kW), y = rnd.Range(0, kH), r = rnd.Range(3, 8);
    Star(cr, x, y, r, 1.2, 4);
    cairo_set_source_rgba(cr, 1, 1, 0.9, rnd.Range(0.4, 0.9));
    cairo_fill(cr);
  }
}

host::Pixels TableBackground() {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, kW, kH);
  VerticalGradient(cr, 0, kH, Hex(0x3b0a5e), Hex(0x120426));
  cairo_fill(cr);
  Sunburst(cr, 240, 314, 28, Hex(0xffffff), 0.035);  // behind the ring (screen y 540 from the bottom)
  RadialGlow(cr, 240, 314, 300, Hex(0xda77f2), 0.35);
  cairo_paint(cr);
  Scatter rnd(7);
  Bokeh(cr, rnd, 30, Hex(0xf783ac), Hex(0x74c0fc));
  // The machine's cabinet: gold rails framing the meters at the top and the controls at the bottom.
  // The control deck below the ring, under a gold rail.
  cairo_rectangle(cr, 0, 528, kW, kH - 528);
  VerticalGradient(cr, 528, kH, Hex(0x2a0845), Hex(0x0b0218));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 524, kW, 6);
  VerticalGradient(cr, 524, 530, Hex(0xffe066), Hex(0xb35900));
  cairo_fill(cr);
  Sparkles(cr, rnd, 18);
  return c.Take();
}

// The front end's full-screen backdrop: a vertical wash, rays and a glow centred at
// (240, centre_y), and soft bokeh.
struct BackdropLook {
  Rgb top, bottom;
  double centre_y;
  int rays;
  double ray_alpha, glow_radius;
  Rgb glow;
  double glow_alpha;
  int bokeh;
  Rgb bokeh_a, bokeh_b;
};

void Backdrop(cairo_t* cr, Scatter& rnd, const BackdropLook& l) {
  cairo_rectangle(cr, 0, 0, kW, kH);
  VerticalGradient(cr, 0, kH, l.top, l.bottom);
  cairo_fill(cr);
  Sunburst(cr, 240, l.centre_y, l.rays, Hex(0xffffff), l.ray_alpha);
  RadialGlow(cr, 240, l.centre_y, l.glow_radius, l.glow, l.glow_alpha);
  cairo_paint(cr);
  Bokeh(cr, rnd, l.bokeh, l.bokeh_a, l.bokeh_b);
}

host::Pixels LoadingBackground() {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  Scatter rnd(11);
  Backdrop(cr, rnd,
           {Hex(0x5f3dc4), Hex(0x1a0b45), 330, 24, 0.06, 320, Hex(0xffd43b), 0.35, 24, Hex(0xffd43b), Hex(0xf783ac)});
  Sparkles(cr, rnd, 30);
  return c.Take();
}

host::Pixels LobbyBackground() {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  Scatter rnd(23);
  Backdrop(cr, rnd,
           {Hex(0x1864ab), Hex(0x2b0a4f), 220, 20, 0.05, 360, Hex(0x66d9e8), 0.3, 36, Hex(0x66d9e8), Hex(0xfcc2d7)});
  // A gold floor line with a soft reflection gives the buttons something to stand on.
  cairo_rectangle(cr, 0, kH - 120, kW, 120);
  VerticalGradient(cr, kH - 120, kH, Hex(0x3b0a5e), Hex(0x12031f));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kH - 122, kW, 4);
  SetRgb(cr, Hex(0xffd43b));
  cairo_fill(cr);
  Sparkles(cr, rnd, 20);
  return c.Take();
}

// The sea both fish screens share: deep gradient, light rays from the surface, sand, weeds, bubbles.
void Sea(cairo_t* cr, uint32_t seed, Rgb top, Rgb deep, double floor) {
  Scatter rnd(seed);
  cairo_rectangle(cr, 0, 0, kW, kH);
  VerticalGradient(cr, 0, kH, top, deep);
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {  // light shafts fanning down from above the surface
    const double x = rnd.Range(-60, kW + 60), spread = rnd.Range(40, 110);
    cairo_move_to(cr, x - 20, -10);
    cairo_line_to(cr, x + 20, -10);
    cairo_line_to(cr, x + spread + 120, kH * 0.8);
    cairo_line_to(cr, x - spread + 120, kH * 0.8);
    cairo_close_path(cr);
    UseGradient(cr, cairo_pattern_create_linear(0, 0, 0, kH * 0.8),
                {{0, 1, 1, 1, rnd.Range(0.08, 0.16)}, {1, 1, 1, 1, 0}});
    cairo_fill(cr);
  }
  // Caustic ripples near the surface.
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 40; ++i) {
    const double x = rnd.Range(0, kW), y = rnd.Range(0, 140);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 10, y - 6, x + 20, y + 6, x + 32, y);
    cairo_set_source_rgba(cr, 0.8, 1, 1, 0.12);
    cairo_stroke(cr);
  }
  // Sea floor: sand dunes, pebbles, weeds swaying up.
  cairo_move_to(cr, 0, kH);
  cairo_line_to(cr, 0, kH - floor);
  for (int x = 0; x <= kW; x += 40) cairo_line_to(cr, x, kH - floor - 22 * std::sin(x * 0.018 + 1));
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  VerticalGradient(cr, kH - floor - 30, kH, Hex(0xe9c46a), Hex(0x8d6a2a));
  cairo_fill(cr);
  for (int i = 0; i < 26; ++i) {
    cairo_save(cr);
    const double x = rnd.Range(0, kW), y = rnd.Range(kH - floor + 20, kH - 6);
    const double sx = rnd.Range(4, 9), sy = rnd.Range(2.5, 4.5);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetRgb(cr, Mix(Hex(0x868e96), Hex(0xd9a066), rnd.Next()));
    cairo_fill(cr);
  }
  for (int i = 0; i < 9; ++i) {
    const double x = rnd.Range(10, kW - 10), hgt = rnd.Range(80, 190), sway = rnd.Range(-30, 30);
    const Rgb c = Mix(Hex(0x2f9e44), Hex(0x66a80f), rnd.Next());
    const double base = kH - floor + 30;
    cairo_move_to(cr, x - 7, base);
    cairo_curve_to(cr, x - 20 + sway, base - hgt * 0.4, x + 10 - sway, base - hgt * 0.7, x + sway, base - hgt);
    cairo_curve_to(cr, x + 18 - sway, base - hgt * 0.7, x + sway * 0.5 + 10, base - hgt * 0.4, x + 7, base);
    cairo_close_path(cr);
    VerticalGradient(cr, base - hgt, base, Lighter(c, 0.25), Darker(c, 0.35));
    FillPreserveStroke(cr, 1.5, Darker(c, 0.5));
  }
  for (int i = 0; i < 45; ++i) {  // bubbles rising, each with a rim and a highlight
    const double x = rnd.Range(0, kW), y = rnd.Range(0, kH - floor - 10), r = rnd.Range(2, 9);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.9, 1, 1, 0.55);
    cairo_stroke(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.28, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
  }
}

host::Pixels SeaBackground() {
  Canvas c(kW, kH);
  Sea(c.cr(), 5, Hex(0x1c9ad6), Hex(0x062a4d), 70);
  return c.Take();
}

host::Pixels Aquarium() {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  Sea(cr, 17, Hex(0x3bc9db), Hex(0x0b3d6b), 160);  // the floor sits above the room's bottom bar
  // A little castle on the gravel, and the tank's glass edge.
  const double bx = 330, by = kH - 130;
  cairo_rectangle(cr, bx, by - 110, 90, 110);
  for (double tx : {bx - 14, bx + 70}) cairo_rectangle(cr, tx, by - 150, 34, 150);
  VerticalGradient(cr, by - 150, by, Hex(0xadb5bd), Hex(0x495057));
  FillPreserveStroke(cr, 2, Hex(0x343a40));
  for (double tx : {bx - 14, bx + 70}) {
    for (int k = 0; k < 3; ++k) cairo_rectangle(cr, tx + k * 12, by - 160, 9, 12);
  }
  SetRgb(cr, Hex(0x868e96));
  cairo_fill(cr);
  cairo_move_to(cr, bx + 30, by);
  cairo_line_to(cr, bx + 30, by - 40);
  cairo_arc(cr, bx + 45, by - 40, 15, M_PI, 0);
  cairo_line_to(cr, bx + 60, by);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x212529));
  cairo_fill(cr);
  cairo_set_line_width(cr, 10);
  cairo_rectangle(cr, 5, 5, kW - 10, kH - 10);
  cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.25);
  cairo_stroke(cr);
  return c.Take();
}

}  // namespace

void AddSceneArt(std::vector<SpriteDef>& out) {
  out.push_back({kTableBackground, kW, kH, TableBackground});
  out.push_back({kLoadingBackground, kW, kH, LoadingBackground});
  out.push_back({kLobbyBackground, kW, kH, LobbyBackground});
  out.push_back({kSeaBackground, kW, kH, SeaBackground});
  out.push_back({kAquariumBackground, kW, kH, Aquarium});
}

}  // namespace art
