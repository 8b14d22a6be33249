/*
 * Paints panels, meters, a banner, covers and a logo in code and lists them as sprites.
 * AddPanelArt paints nothing itself: it appends entries holding a path, a size and a lambda, and
 * the picture is made when that lambda is called. Each painter opens its own Canvas, draws back to
 * front so later shapes cover earlier ones, and returns the result of Take, so no painter needs
 * another to have run first.
 */
#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/canvas.h"
#include "content/art/families.h"
#include "content/art/shop_item.h"
#include "content/art/symbols.h"

namespace art {
namespace {

// A framed panel: gold rim, a deep face with a soft top light, and an inner hairline.
void Frame(cairo_t* cr, double w, double h, Rgb face, Rgb rim, double r = 22) {
  Shadow(cr, 2, 2, w - 4, h - 6, r);
  RoundedRect(cr, 2, 2, w - 4, h - 6, r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  const Rgb a = Lighter(rim, 0.45), b = rim, d = Darker(rim, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
  cairo_set_source(cr, g);
  // The context holds its own reference after cairo_set_source, so this drops only the creator's.
  cairo_pattern_destroy(g);
  cairo_fill(cr);
  // The plate spans 2 to w - 2 and 2 to h - 4, the face 9 to w - 9 and 9 to h - 11, which leaves a
  // rim 7 wide on all four sides.
  RoundedRect(cr, 9, 9, w - 18, h - 20, r - 6);
  VerticalGradient(cr, 9, h - 11, Lighter(face, 0.15), Darker(face, 0.35));
  cairo_fill(cr);
  cairo_pattern_t* light = cairo_pattern_create_radial(w / 2, 0, 10, w / 2, 0, h * 0.7);
  cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
  RoundedRect(cr, 9, 9, w - 18, h - 20, r - 6);
  cairo_set_source(cr, light);
  cairo_pattern_destroy(light);
  cairo_fill(cr);
  RoundedRect(cr, 13, 13, w - 26, h - 28, r - 9);
  cairo_set_line_width(cr, 1.5);
  SetRgb(cr, Lighter(rim, 0.3), 0.6);
  cairo_stroke(cr);
}

// Marquee bulbs evenly round a rounded rectangle's edge.
void Bulbs(cairo_t* cr, double w, double h, double inset, double spacing, double r) {
  auto bulb = [cr, r](double x, double y, int i) {
    const Rgb c = (i % 2) ? Hex(0xfff3bf) : Hex(0xffd43b);
    RadialGlow(cr, x, y, r * 2.2, c, 0.6);
    cairo_arc(cr, x, y, r * 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetRgb(cr, Lighter(c, 0.5));
    cairo_fill(cr);
  };
  int i = 0;
  for (double x = inset; x <= w - inset + 0.1; x += spacing) {
    bulb(x, inset, i++);
    // Frame's plate ends 4 above the canvas bottom, so this row is raised by 4 to keep its centres
    // on the rim.
    bulb(x, h - inset - 4, i++);
  }
  // Starts a step below the top row and stops short of the bottom one: at h = 150 the bulbs sit
  // from 27.5 to 115.5 and the bottom row at 140.5.
  for (double y = inset + spacing; y < h - inset - spacing / 2; y += spacing) {
    bulb(inset, y, i++);
    bulb(w - inset, y, i++);
  }
}

// Frame goes first because ribbon and bulbs lie on it. The ribbon's shades are derived from face
// and rim, so those two colours decide frame and ribbon alike.
host::Pixels PanelPicture(int w, int h, uint32_t face, uint32_t rim, bool bulbs = false, bool title_band = false) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Frame(cr, w, h, Hex(face), Hex(rim));
  if (title_band) {  // a ribbon across the top where the panel's title text sits
    RoundedRect(cr, 24, 18, w - 48, 46, 14);
    VerticalGradient(cr, 18, 64, Lighter(Hex(face), 0.35), Hex(face));
    FillPreserveStroke(cr, 2, Lighter(Hex(rim), 0.3));
  }
  if (bulbs) Bulbs(cr, w, h, 5.5, 22, 2.6);
  return c.Take();
}

// The corner radius follows the height, 11.4 at h = 38; h must stay above 10 to keep the sheen's r
// - 3 positive.
host::Pixels Meter(int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double r = h * 0.3;
  RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
  VerticalGradient(cr, 0, h, Hex(0xced4da), Hex(0x495057));
  cairo_fill(cr);
  RoundedRect(cr, 3, 3, w - 6, h - 6, r - 2);
  VerticalGradient(cr, 3, h - 3, Hex(0x050505), Hex(0x1b1e2b));
  cairo_fill(cr);
  // Faint segment grid, as on a lamp display.
  cairo_set_source_rgba(cr, 1, 0.3, 0.2, 0.07);
  // Bars 4 wide every 7 gather in one path for a single fill; at w = 200 the last runs from 190 to
  // 194, inside the dark face that ends at 197.
  for (double x = 8; x < w - 6; x += 7) {
    cairo_rectangle(cr, x, 6, 4, h - 12);
  }
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, w - 8, (h - 8) * 0.4, r - 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
  cairo_fill(cr);
  return c.Take();
}

host::Pixels Banner(int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Rays behind, then a golden ribbon with folded tails.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  for (int i = 0; i < 16; ++i) {
    cairo_rotate(cr, M_PI / 8);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w * 0.6, -h * 0.12);
    cairo_line_to(cr, w * 0.6, h * 0.12);
    cairo_close_path(cr);
  }
  // Path points are fixed when added and the path outlives the restore, so the rays stay turned
  // while the glow is centred in plain canvas coordinates.
  cairo_restore(cr);
  RadialGlow(cr, w / 2.0, h / 2.0, w * 0.5, Hex(0xfff3bf), 0.7);
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    // The sign of side mirrors the tail. Its inner end lies at 0.14w or 0.86w, under the ribbon
    // that spans 0.12w to 0.88w, so the tails must be drawn first.
    const double x = w / 2.0 + side * w * 0.36;
    cairo_move_to(cr, x, h * 0.3);
    cairo_line_to(cr, x + side * w * 0.14, h * 0.3);
    cairo_line_to(cr, x + side * w * 0.09, h * 0.55);
    cairo_line_to(cr, x + side * w * 0.14, h * 0.8);
    cairo_line_to(cr, x, h * 0.8);
    cairo_close_path(cr);
    SetRgb(cr, Hex(0xc92a2a));
    FillPreserveStroke(cr, 2, Hex(0x5c0a0a));
  }
  RoundedRect(cr, w * 0.12, h * 0.18, w * 0.76, h * 0.64, h * 0.2);
  UseGradient(cr, cairo_pattern_create_linear(0, h * 0.18, 0, h * 0.82),
              {{0, 1, 0.95, 0.6}, {0.5, 1, 0.75, 0.1}, {1, 0.8, 0.45, 0}});
  FillPreserveStroke(cr, 3, Hex(0x7a3e00));
  Gloss(cr, w * 0.12, h * 0.18, w * 0.76, h * 0.64, 0.45);
  for (int i = 0; i < 5; ++i) {
    Star(cr, w * (0.1 + 0.2 * i), (i % 2) ? h * 0.1 : h * 0.9, 6, 1.5, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
  }
  return c.Take();
}

host::Pixels WaitCover(int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source_rgba(cr, 0.02, 0.02, 0.08, 0.72);
  cairo_fill(cr);
  // A ring of dots fading round, the usual "please wait" spinner.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_arc(cr, w / 2.0 + 46 * std::cos(a), h / 2.0 - 90 + 46 * std::sin(a), 7, 0, 2 * M_PI);
    // Dividing by 11, the last index, runs the opacity from 0.25 at i = 0 to exactly 1 at i = 11.
    cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.25 + 0.75 * i / 11.0);
    cairo_fill(cr);
  }
  return c.Take();
}

host::Pixels AdFrame(int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Under the even-odd rule the area inside both outlines is left out, giving a band 14 wide round
  // an untouched middle. This needs RoundedRect to add to the path, not replace it.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, 0, 0, w, h, 26);
  RoundedRect(cr, 14, 14, w - 28, h - 28, 16);
  VerticalGradient(cr, 0, h, Hex(0x495057), Hex(0x212529));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundedRect(cr, 14, 14, w - 28, h - 28, 16);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, Hex(0xadb5bd));
  cairo_stroke(cr);
  return c.Take();
}

host::Pixels Logo(int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // An oval marquee badge with the machine's three best symbols across it.
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // A unit circle under unequal scales gives the oval. Restoring before the stroke keeps its line
  // equally wide all round and the gradient in pixels.
  cairo_scale(cr, w / 2.0 - 4, h / 2.0 - 4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  VerticalGradient(cr, 0, h, Hex(0xffe066), Hex(0xc77700));
  FillPreserveStroke(cr, 3, Hex(0x7a3e00));
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, w / 2.0 - 18, h / 2.0 - 18);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  VerticalGradient(cr, 0, h, Hex(0x9c36b5), Hex(0x3b0764));
  cairo_fill(cr);
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    // The gold ring lies between insets 4 and 18, so 11 puts the bulbs along its middle.
    const double x = w / 2.0 + (w / 2.0 - 11) * std::cos(a), y = h / 2.0 + (h / 2.0 - 11) * std::sin(a);
    cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
    SetRgb(cr, (i % 2) ? Hex(0xfff9db) : Hex(0xff6b6b));
    cairo_fill(cr);
  }
  DrawSymbol(cr, 1, w * 0.28, h * 0.54, h * 0.42);
  DrawSymbol(cr, 7, w * 0.5, h * 0.5, h * 0.6);
  DrawSymbol(cr, 8, w * 0.72, h * 0.54, h * 0.42);
  Gloss(cr, 18, 14, w - 36, h - 28, 0.35);
  return c.Take();
}

host::Pixels ShopItem(int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 1, 1, w - 2, h - 2, 14);
  VerticalGradient(cr, 0, h, Hex(0x74c0fc), Hex(0x1864ab));
  FillPreserveStroke(cr, 2.5, Hex(0xe7f5ff));
  RoundedRect(cr, 7, 7, w - 14, h * 0.62, 10);
  UseGradient(cr, cairo_pattern_create_radial(w / 2.0, h * 0.35, 2, w / 2.0, h * 0.35, w * 0.6),
              {{0, 0.85, 0.95, 1}, {1, 0.25, 0.55, 0.85}});
  cairo_fill(cr);
  // Bubble positions and radii are used as absolute pixels, while the shapes around them scale
  // with w and h, so a new tile size needs new bubble values too.
  for (const Bubble& b : kShopItemBubbles) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, b.radius, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, kShopItemBubbleLine);
    cairo_stroke(cr);
  }
  RoundedRect(cr, 10, h * 0.72, w - 20, h * 0.2, 8);
  cairo_set_source_rgba(cr, 0, 0.1, 0.25, 0.55);
  cairo_fill(cr);
  return c.Take();
}

}  // namespace

void AddPanelArt(std::vector<SpriteDef>& out) {
  auto panel = [&out](const char* path, int w, int h, uint32_t face, uint32_t rim, bool bulbs, bool band) {
    // Copies are captured because the lambda can run after this helper's parameters are gone.
    out.push_back({path, w, h, [=] { return PanelPicture(w, h, face, rim, bulbs, band); }});
  };
  panel(kHappyPanel, 400, 150, 0x5f1d8a, 0xf59f00, true, false);
  panel(kSummaryPanel, 420, 400, 0x1b2a5e, 0xf59f00, false, true);
  panel(kRingPanel, 418, 418, 0x241650, 0xf59f00, true, false);
  panel(kMsgPanel, 420, 360, 0x1b2a5e, 0xf59f00, false, false);
  panel(kShopPanel, 460, 640, 0x0b4f7a, 0x74c0fc, false, true);
  panel(kConfirmPanel, 360, 320, 0x1b2a5e, 0x74c0fc, false, false);
  // From here on each size is given twice, to the entry and to its painter, so change both
  // together.
  out.push_back({kMeterBack, 200, 38, [] { return Meter(200, 38); }});
  out.push_back({kSmallMeterBack, 54, 32, [] { return Meter(54, 32); }});
  out.push_back({kHappyBanner, 360, 120, [] { return Banner(360, 120); }});
  out.push_back({kWaitCover, 480, 854, [] { return WaitCover(480, 854); }});
  out.push_back({kAdFrame, 440, 760, [] { return AdFrame(440, 760); }});
  out.push_back({kLoadingLogo, 360, 200, [] { return Logo(360, 200); }});
  out.push_back({kShopItemFrame, kShopItemWidth, kShopItemHeight, [] { return ShopItem(kShopItemWidth, kShopItemHeight); }});
}

}  // namespace art
