#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/canvas.h"
#include "content/art/families.h"
#include "content/art/symbols.h"

namespace art {
namespace {

constexpr int kLamp = 56;

host::Pixels LampTile(int symbol) {
  Canvas c(kLamp, kLamp);
  cairo_t* cr = c.cr();
  const double s = kLamp;
  // Metal bezel, then a tinted glass well the symbol sits in.
  RoundedRect(cr, 1, 1, s - 2, s - 2, 10);
  VerticalGradient(cr, 0, s, Hex(0x9aa5b8), Hex(0x2c3142));
  FillPreserveStroke(cr, 1.5, Hex(0x151822));
  RoundedRect(cr, 5, 5, s - 10, s - 10, 7);
  const Rgb tint = SymbolTint(symbol);
  cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s * 0.42, 2, s / 2, s / 2, s * 0.6);
  const Rgb in = Lighter(Darker(tint, 0.3), 0.15), out = Darker(tint, 0.8);
  cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
  cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  DrawSymbol(cr, symbol, s / 2, s / 2 + 1, s * 0.74);
  Gloss(cr, 5, 4, s - 10, s - 10, 0.3);
  return c.Take();
}

// A ring lamp's lit look lies over the tile: a bright frame and an edge glow, clear in the middle
// so the symbol stays readable. Look 0 is the dark cover of an unlit lamp.
host::Pixels LightLook(int look) {
  Canvas c(kLamp, kLamp);
  cairo_t* cr = c.cr();
  const double s = kLamp;
  if (look == 0) {
    RoundedRect(cr, 3, 3, s - 6, s - 6, 8);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.4, 0.45, 0.6, 1);
    cairo_stroke(cr);
    return c.Take();
  }
  static const uint32_t kGlow[4] = {0, 0x4dd4ff, 0xffd43b, 0xff6b6b};
  const Rgb glow = Hex(kGlow[look]);
  RoundedRect(cr, 0, 0, s, s, 11);
  UseGradient(cr, cairo_pattern_create_radial(s / 2, s / 2, s * 0.18, s / 2, s / 2, s * 0.72),
              {{0, 1, 1, 1, 0.12}, {0.55, glow.r, glow.g, glow.b, 0.25}, {1, glow.r, glow.g, glow.b, 0.9}});
  cairo_fill(cr);
  RoundedRect(cr, 2.5, 2.5, s - 5, s - 5, 9);
  cairo_set_line_width(cr, 4);
  SetRgb(cr, Lighter(glow, 0.25));
  cairo_stroke(cr);
  RoundedRect(cr, 5, 5, s - 10, s - 10, 7);
  cairo_set_line_width(cr, 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_stroke(cr);
  // Sparkles on two corners catch the eye as the light runs.
  for (auto [x, y] : {std::pair{9.0, 9.0}, std::pair{s - 9, s - 9}}) {
    Star(cr, x, y, 7, 1.6, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
  }
  return c.Take();
}

// Glass lamps painted pale, so the template's tint gives their colour.
host::Pixels GlassLamp(int w, int h, bool round) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double r = round ? std::min(w, h) / 2.0 : std::min(w, h) * 0.3;
  RoundedRect(cr, 1, 1, w - 2, h - 2, r);
  VerticalGradient(cr, 0, h, Hex(0xd0d4dc), Hex(0x596070));
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, w - 8, h - 8, r - 3);
  UseGradient(cr, cairo_pattern_create_radial(w / 2.0, h * 0.45, 1, w / 2.0, h / 2.0, std::max(w, h) * 0.6),
              {{0, 1, 1, 1}, {0.6, 0.85, 0.85, 0.85}, {1, 0.55, 0.55, 0.58}});
  cairo_fill(cr);
  Gloss(cr, 4, 3, w - 8, h - 8, 0.7);
  return c.Take();
}

}  // namespace

void AddLampArt(std::vector<SpriteDef>& out) {
  for (int s = 1; s <= kSymbols; ++s) out.push_back({kLampSymbol[s - 1], kLamp, kLamp, [s] { return LampTile(s); }});
  for (int k = 0; k < 4; ++k) out.push_back({kLightTx[k], kLamp, kLamp, [k] { return LightLook(k); }});
  out.push_back({kRateLamp, 62, 36, [] { return GlassLamp(62, 36, false); }});
  out.push_back({kLightBig, 92, 50, [] { return GlassLamp(92, 50, false); }});
  out.push_back({kLightSmall, 92, 50, [] { return GlassLamp(92, 50, false); }});
  out.push_back({kHappyLight, 64, 64, [] { return GlassLamp(64, 64, true); }});
  out.push_back({kHistoryChip, 34, 34, [] { return GlassLamp(34, 34, true); }});
}

}  // namespace art
