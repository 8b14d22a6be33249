/*
 * Paints the ring's symbols with cairo and supplies the tint that goes with each. DrawSymbol maps
 * the 100-unit box onto the caller's centre and size, then calls one painter from a table indexed
 * by symbol number. A painter lays down a path, sets a source and paints it, often through
 * Outline, and builds on shared parts such as Ball, Leaf and Gem. Path, source and line settings
 * live in the cairo context, so the order of calls matters: a source must be set before the fill,
 * and later shapes cover earlier ones.
 */
#include "content/art/symbols.h"

#include <cmath>
#include <utility>

namespace art {
namespace {

// Every symbol is drawn in a 100 x 100 box centred on the origin.

void Outline(cairo_t* cr, double w = 4, Rgb c = Hex(0x2b1400)) {
  // The fill uses whatever source the caller set last; w and c affect only the stroke. The round
  // joins and caps stay set on the context for strokes that follow.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  FillPreserveStroke(cr, w, c);
}

// Start with an empty path, because cairo_arc draws a line from an existing current point to the
// start of the arc.
void Ball(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  // The small inner circle sits up and to the left of the centre, so the light colour gathers
  // there and the dark one at the far rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
  const Rgb hi = Lighter(c, 0.55), lo = Darker(c, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this releases only the one from
  // creation.
  cairo_pattern_destroy(p);
  Outline(cr, 3.5);
  // A small white catch-light makes each ball read as glossy.
  cairo_save(cr);
  cairo_translate(cr, x - r * 0.38, y - r * 0.42);
  cairo_scale(cr, r * 0.32, r * 0.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring undoes the scale but keeps the path, so the unit circle remains an ellipse with
  // half-axes 0.32r and 0.2r.
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_fill(cr);
}

// The leaf grows from its base at (x, y) to a tip len away. Since y grows downwards, a negative
// angle tilts it up: Cherry's base (8, -36), length 28 and angle -0.35 put the tip near (34.3,
// -45.6).
void Leaf(cairo_t* cr, double x, double y, double len, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.45, len * 0.8, -len * 0.35, len, 0);
  cairo_curve_to(cr, len * 0.7, len * 0.3, len * 0.3, len * 0.3, 0, 0);
  // The rotation is dropped before the gradient is set, so the shading runs straight down however
  // the leaf is tilted.
  cairo_restore(cr);
  VerticalGradient(cr, y - len * 0.4, y + len * 0.4, Hex(0x8ce99a), Hex(0x2b8a3e));
  Outline(cr, 3);
}

void Cherry(cairo_t* cr) {
  cairo_set_line_width(cr, 5);
  SetRgb(cr, Hex(0x5c940d));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both stems end at (8, -36), where the leaf is attached. Their lower ends lie inside the two
  // balls, which must be painted afterwards to hide them.
  cairo_move_to(cr, -18, 18);
  cairo_curve_to(cr, -14, -10, 0, -28, 8, -36);
  cairo_move_to(cr, 20, 22);
  cairo_curve_to(cr, 18, -4, 12, -24, 8, -36);
  cairo_stroke(cr);
  Leaf(cr, 8, -36, 28, -0.35);
  Ball(cr, -18, 22, 19, Hex(0xe03131));
  Ball(cr, 20, 26, 19, Hex(0xc92a2a));
}

void Orange(cairo_t* cr) {
  Ball(cr, 0, 6, 36, Hex(0xfd7e14));
  // Dimpled peel: a few darker dots.
  cairo_set_source_rgba(cr, 0.6, 0.25, 0, 0.35);
  // The remainders scatter the dots without random numbers: x stays within -14 to 14 and y within
  // 2 to 25, inside the ball. For i = 1 the dot is at (-7, 25).
  for (int i = 0; i < 7; ++i) {
    cairo_arc(cr, -14 + (i * 37) % 30, 8 + (i * 23) % 26 - 6, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  Leaf(cr, 0, -28, 26, -0.5);
  // The stalk goes on after the leaf to cover the point where it joins the peel.
  cairo_arc(cr, 0, -29, 4, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x5c3c00));
  cairo_fill(cr);
}

void Bell(cairo_t* cr) {
  cairo_move_to(cr, 0, -38);
  cairo_curve_to(cr, 22, -38, 26, -18, 26, 0);
  cairo_curve_to(cr, 26, 16, 34, 22, 38, 28);
  cairo_line_to(cr, -38, 28);
  cairo_curve_to(cr, -34, 22, -26, 16, -26, 0);
  cairo_curve_to(cr, -26, -18, -22, -38, 0, -38);
  cairo_close_path(cr);
  // The gradient runs sideways, with its brightest stop at x = -38 + 0.35 * 76 = -11.4, so the
  // bell looks lit from the left.
  UseGradient(cr, cairo_pattern_create_linear(-38, 0, 38, 0),
              {{0, 0.75, 0.5, 0.05}, {0.35, 1, 0.92, 0.45}, {1, 0.8, 0.55, 0.05}});
  Outline(cr);
  RoundedRect(cr, -40, 26, 80, 9, 4);
  SetRgb(cr, Hex(0xe67700));
  Outline(cr, 3);
  // The clapper spans y = 30 to 46 and is painted after the rim, so it overlaps the rim's lower
  // edge.
  Ball(cr, 0, 38, 8, Hex(0xf08c00));
  cairo_arc(cr, 0, -40, 6, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xf59f00));
  Outline(cr, 3);
}

void Watermelon(cairo_t* cr) {
  // A slice: a half disc, rind outside, red flesh with seeds.
  cairo_arc(cr, 0, -10, 44, 0, M_PI);
  // With y growing downwards, the sweep from 0 to pi passes through the lower half; closing it
  // adds the flat cut edge at y = -10.
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x2b8a3e));
  Outline(cr);
  // Each smaller half disc covers the middle of the one before: radii 44, 38 and 33 leave a green
  // band 6 wide and a pale one 5 wide.
  cairo_arc(cr, 0, -10, 38, 0, M_PI);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0xd8f5a2));
  cairo_fill(cr);
  cairo_arc(cr, 0, -10, 33, 0, M_PI);
  cairo_close_path(cr);
  VerticalGradient(cr, -10, 24, Hex(0xff6b6b), Hex(0xe03131));
  cairo_fill(cr);
  SetRgb(cr, Hex(0x212529));
  // Seeds sit 20 units from the slice's centre at angles 0.35 to 2.75, short of the cut edge at 0
  // and pi. Rotating by the same angle points each one outwards.
  for (int i = 0; i < 6; ++i) {
    const double a = 0.35 + i * 0.48;
    cairo_save(cr);
    cairo_translate(cr, 20 * std::cos(a), -10 + 20 * std::sin(a));
    cairo_rotate(cr, a);
    cairo_scale(cr, 4, 2.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, -38, -12, 76, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

void StarSymbol(cairo_t* cr) {
  Star(cr, 0, 2, 44, 19, 5);
  UseGradient(cr, cairo_pattern_create_radial(-8, -10, 4, 0, 2, 46),
              {{0, 1, 1, 0.8}, {0.5, 1, 0.83, 0.1}, {1, 0.9, 0.45, 0}});
  Outline(cr, 4, Hex(0x7a3e00));
  Star(cr, 0, 2, 24, 10, 5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

void Bar(cairo_t* cr) {
  // Two stacked blocks with "BAR" cut out as strokes, so no font is needed.
  for (int row = 0; row < 2; ++row) {
    // The blocks start at y = -30 and y = 2; each is 26 high, which leaves a gap of 6.
    const double y = -30 + row * 32;
    RoundedRect(cr, -42, y, 84, 26, 6);
    VerticalGradient(cr, y, y + 26, Hex(0x4dabf7), Hex(0x1864ab));
    Outline(cr, 3.5, Hex(0x0b2545));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double t = y + 6, b = y + 20, m = y + 13;
    // B
    cairo_move_to(cr, -30, b); cairo_line_to(cr, -30, t); cairo_line_to(cr, -22, t);
    cairo_curve_to(cr, -16, t, -16, m, -22, m); cairo_line_to(cr, -30, m);
    cairo_move_to(cr, -22, m); cairo_curve_to(cr, -14, m, -14, b, -22, b); cairo_line_to(cr, -30, b);
    // A
    cairo_move_to(cr, -8, b); cairo_line_to(cr, 0, t); cairo_line_to(cr, 8, b);
    cairo_move_to(cr, -4.5, m + 1.5); cairo_line_to(cr, 4.5, m + 1.5);
    // R
    cairo_move_to(cr, 16, b); cairo_line_to(cr, 16, t); cairo_line_to(cr, 24, t);
    cairo_curve_to(cr, 31, t, 31, m, 24, m); cairo_line_to(cr, 16, m);
    cairo_move_to(cr, 23, m); cairo_line_to(cr, 30, b);
    // The three letters form one path and are stroked together, so the slightly transparent white
    // does not build up where strokes meet.
    cairo_stroke(cr);
  }
}

void Seven(cairo_t* cr) {
  // Gold-rimmed ruby seven: the second-highest payer looks precious.
  cairo_move_to(cr, -32, -38);
  cairo_line_to(cr, 34, -38);
  cairo_line_to(cr, 34, -26);
  cairo_curve_to(cr, 12, -2, 2, 18, -2, 40);
  cairo_line_to(cr, -22, 40);
  cairo_curve_to(cr, -18, 16, -6, -6, 12, -22);
  cairo_line_to(cr, -32, -22);
  cairo_close_path(cr);
  UseGradient(cr, cairo_pattern_create_linear(-30, -40, 30, 40),
              {{0, 1, 0.45, 0.5}, {0.45, 0.88, 0.05, 0.15}, {1, 0.5, 0, 0.08}});
  // Outline takes a single flat colour, so the gold gradient rim is stroked by hand. The path has
  // to survive the fill for that.
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 6);
  UseGradient(cr, cairo_pattern_create_linear(0, -40, 0, 40),
              {{0, 1, 0.95, 0.6}, {0.5, 0.95, 0.7, 0.1}, {1, 0.6, 0.35, 0}});
  cairo_stroke(cr);
  // Facet highlight along the top bar.
  cairo_rectangle(cr, -28, -35, 58, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_fill(cr);
  // A thin four-pointed glint goes on last, over both the rim and the highlight.
  Star(cr, 22, -30, 8, 2.5, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
}

// A diamond 2r high and 1.6r wide; its shading and edge are both derived from c.
void Gem(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x + r * 0.8, y);
  cairo_line_to(cr, x, y + r);
  cairo_line_to(cr, x - r * 0.8, y);
  cairo_close_path(cr);
  VerticalGradient(cr, y - r, y + r, Lighter(c, 0.5), Darker(c, 0.3));
  FillPreserveStroke(cr, 1.5, Darker(c, 0.6));
}

void Crown(cairo_t* cr) {
  // The top payer: gold crown with gems and pearl tips.
  cairo_move_to(cr, -40, 26);
  cairo_line_to(cr, -44, -20);
  cairo_line_to(cr, -22, 0);
  cairo_line_to(cr, 0, -32);
  cairo_line_to(cr, 22, 0);
  cairo_line_to(cr, 44, -20);
  cairo_line_to(cr, 40, 26);
  cairo_close_path(cr);
  UseGradient(cr, cairo_pattern_create_linear(0, -32, 0, 26),
              {{0, 1, 0.96, 0.6}, {0.55, 1, 0.75, 0.1}, {1, 0.75, 0.45, 0}});
  Outline(cr, 3.5, Hex(0x5c3300));
  // The band is painted after the crown's body to cover its lower edge at y = 26. The gems at y =
  // 29 are centred on it, and the middle one, radius 7, fills its full height of 14.
  RoundedRect(cr, -42, 22, 84, 14, 4);
  VerticalGradient(cr, 22, 36, Hex(0xffd43b), Hex(0xc77700));
  Outline(cr, 3.5, Hex(0x5c3300));
  Gem(cr, -22, 29, 6, Hex(0x1c7ed6));
  Gem(cr, 0, 29, 7, Hex(0xe03131));
  Gem(cr, 22, 29, 6, Hex(0x2f9e44));
  Gem(cr, 0, 4, 9, Hex(0xae3ec9));
  // Each pearl is centred 2 units above its point: -34 over the middle point at -32, -22 over the
  // side points at -20.
  for (double x : {-44.0, 0.0, 44.0}) Ball(cr, x, x == 0 ? -34 : -22, 5.5, Hex(0xf8f9fa));
}

void FishMedal(cairo_t* cr) {
  Ball(cr, 0, 0, 44, Hex(0xfab005));
  // A disc of radius 35 over the ball of 44 leaves a gold rim 9 wide.
  cairo_arc(cr, 0, 0, 35, 0, 2 * M_PI);
  UseGradient(cr, cairo_pattern_create_radial(-8, -10, 2, 0, 0, 36), {{0, 0.5, 0.85, 1}, {1, 0.05, 0.35, 0.7}});
  cairo_fill(cr);
  // A little golden fish on the medal.
  cairo_move_to(cr, -24, 0);
  cairo_curve_to(cr, -12, -20, 14, -18, 20, 0);
  cairo_curve_to(cr, 14, 18, -12, 20, -24, 0);
  cairo_close_path(cr);
  // The tail joins the body's path so that one gradient and one outline serve both. The two run
  // the same way round, so their overlap near x = 18 to 20 stays filled under cairo's default
  // winding rule.
  cairo_move_to(cr, 18, 0);
  cairo_line_to(cr, 32, -13);
  cairo_line_to(cr, 30, 13);
  cairo_close_path(cr);
  VerticalGradient(cr, -18, 18, Hex(0xffe066), Hex(0xf08c00));
  Outline(cr, 2.5, Hex(0x5c3300));
  cairo_arc(cr, -13, -3, 3.5, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x212529));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, -6 + i * 10, -26 + (i % 2) * 5, 3 + i, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void PearlShell(cairo_t* cr) {
  // A pink scallop shell: ribs fan from the hinge, the rim bulges between them; a pearl sits in front.
  const int ribs = 7;
  const double hx = 0, hy = 30, r = 56, a0 = -M_PI + 0.35, a1 = -0.35;
  // Gives the point at angle a, at k times the radius from the hinge; at(-pi/2, 1) is (0, -26),
  // the top of the fan.
  auto at = [&](double a, double k) { return std::pair{hx + r * k * std::cos(a), hy + r * k * std::sin(a)}; };
  cairo_move_to(cr, hx, hy);
  auto [sx, sy] = at(a0, 1);
  cairo_line_to(cr, sx, sy);
  // Each scallop ends on the plain radius, while its control points at 1.14 push the curve
  // outwards. One scallop's end angle is the next one's start, so the rim has no gaps.
  for (int i = 0; i < ribs; ++i) {
    const double a = a0 + (a1 - a0) * i / ribs, b = a0 + (a1 - a0) * (i + 1) / ribs;
    auto [c1x, c1y] = at(a + (b - a) * 0.2, 1.14);
    auto [c2x, c2y] = at(a + (b - a) * 0.8, 1.14);
    auto [ex, ey] = at(b, 1);
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, ex, ey);
  }
  cairo_close_path(cr);
  UseGradient(cr, cairo_pattern_create_radial(hx, hy, 4, hx, hy, r * 1.1), {{0, 1, 0.88, 0.92}, {1, 0.9, 0.3, 0.55}});
  Outline(cr, 3, Hex(0x6b0f3a));
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 0.55, 0.1, 0.3, 0.6);
  // Counting from 1 to 6 skips the fan's two straight sides, which are already outlined; 0.95
  // stops the ribs short of the rim.
  for (int i = 1; i < ribs; ++i) {
    auto [ex, ey] = at(a0 + (a1 - a0) * i / ribs, 0.95);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, ex, ey);
  }
  cairo_stroke(cr);
  // The hinge plate covers the point at (0, 30) where the ribs meet.
  RoundedRect(cr, -14, 26, 28, 12, 4);
  SetRgb(cr, Hex(0xd6336c));
  Outline(cr, 2.5, Hex(0x6b0f3a));
  Ball(cr, 0, 14, 12, Hex(0xf1f3f5));
}

}  // namespace

// A number out of range gets symbol 1's tint, whereas DrawSymbol draws nothing for it.
Rgb SymbolTint(int symbol) {
  static const uint32_t kTints[kSymbols] = {0xc92a2a, 0xf76707, 0xf59f00, 0x2f9e44, 0xfab005,
                                            0x1971c2, 0xa61e4d, 0x7048e8, 0x1098ad, 0xd6336c};
  return Hex(kTints[(symbol >= 1 && symbol <= kSymbols ? symbol : 1) - 1]);
}

void DrawSymbol(cairo_t* cr, int symbol, double cx, double cy, double size) {
  using Painter = void (*)(cairo_t*);
  // Entries follow the symbol numbers, as in kTints. If kSymbols grows without a new painter here,
  // the last slot is a null pointer that the range check lets through.
  static constexpr Painter kPainters[kSymbols] = {Cherry, Orange, Bell, Watermelon, StarSymbol,
                                                  Bar, Seven, Crown, FishMedal, PearlShell};
  if (symbol < 1 || symbol > kSymbols) return;
  // The restore below brings back the caller's transform, source and line settings, but not its
  // path, which cairo keeps outside the saved state.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling after the move keeps cx and cy in the caller's units. Line widths scale too: at size
  // 50 a 4-unit outline is 2 wide. The size must not be zero, since cairo then puts the context in
  // an error state.
  cairo_scale(cr, size / 100, size / 100);
  kPainters[symbol - 1](cr);
  cairo_restore(cr);
}

}  // namespace art
