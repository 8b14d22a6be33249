/*
 * Paints the buttons and bet slots and registers them in the sprite catalogue. AddButtonArt
 * appends one entry per button with a path, a size and a closure, and nothing is drawn until that
 * closure is called. It then runs Plate, or BetSlot for the eight symbol slots, which paints back
 * to front on a fresh Canvas and returns the pixels. DrawIcon puts the glyph on top, scaled from
 * the picture's shorter side.
 */
#include <cmath>

#include "content/art/art_paths.h"
#include "host/ads/overlay.h"
#include "content/art/canvas.h"
#include "content/art/families.h"
#include "content/art/symbols.h"

namespace art {
namespace {

enum class Icon { kNone, kSoundOn, kSoundOff, kExit, kHelp, kCoin, kStar, kFish, kBolt };

// Fills with the current source colour, so the caller sets it first. The whole shape lies left of
// cx, which leaves the right side of the icon free for sound waves or a cross.
void Speaker(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.5, cy - s * 0.18);
  cairo_line_to(cr, cx - s * 0.25, cy - s * 0.18);
  cairo_line_to(cr, cx, cy - s * 0.42);
  cairo_line_to(cr, cx, cy + s * 0.42);
  cairo_line_to(cr, cx - s * 0.25, cy + s * 0.18);
  cairo_line_to(cr, cx - s * 0.5, cy + s * 0.18);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  switch (icon) {
    case Icon::kNone: break;
    case Icon::kSoundOn:
      Speaker(cr, cx - s * 0.12, cy, s);
      cairo_set_line_width(cr, s * 0.09);
      // Each arc is stroked on its own because cairo_arc would otherwise draw a line from the end
      // of the first arc to the start of the second.
      for (int i = 1; i <= 2; ++i) {
        cairo_arc(cr, cx - s * 0.05, cy, s * 0.2 * i, -0.8, 0.8);
        cairo_stroke(cr);
      }
      break;
    case Icon::kSoundOff:
      Speaker(cr, cx - s * 0.12, cy, s);
      cairo_set_line_width(cr, s * 0.1);
      // The colour changes only after Speaker has filled, so the speaker stays white and just the
      // cross turns red.
      SetRgb(cr, Hex(0xff8787));
      cairo_move_to(cr, cx + s * 0.1, cy - s * 0.2);
      cairo_line_to(cr, cx + s * 0.45, cy + s * 0.2);
      cairo_move_to(cr, cx + s * 0.45, cy - s * 0.2);
      cairo_line_to(cr, cx + s * 0.1, cy + s * 0.2);
      cairo_stroke(cr);
      break;
    case Icon::kExit:  // an arrow leaving through a door frame
      cairo_set_line_width(cr, s * 0.1);
      cairo_move_to(cr, cx + s * 0.05, cy - s * 0.4);
      cairo_line_to(cr, cx - s * 0.4, cy - s * 0.4);
      cairo_line_to(cr, cx - s * 0.4, cy + s * 0.4);
      cairo_line_to(cr, cx + s * 0.05, cy + s * 0.4);
      cairo_stroke(cr);
      cairo_move_to(cr, cx - s * 0.15, cy);
      cairo_line_to(cr, cx + s * 0.42, cy);
      cairo_move_to(cr, cx + s * 0.22, cy - s * 0.2);
      cairo_line_to(cr, cx + s * 0.42, cy);
      cairo_line_to(cr, cx + s * 0.22, cy + s * 0.2);
      cairo_stroke(cr);
      break;
    case Icon::kHelp:  // a question mark built from an arc, a hook and a dot
      cairo_set_line_width(cr, s * 0.14);
      cairo_arc(cr, cx, cy - s * 0.15, s * 0.22, M_PI * 1.05, M_PI * 2.35);
      cairo_line_to(cr, cx, cy + s * 0.14);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy + s * 0.36, s * 0.085, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case Icon::kCoin:
      cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
      VerticalGradient(cr, cy - s * 0.4, cy + s * 0.4, Hex(0xfff3bf), Hex(0xf08c00));
      FillPreserveStroke(cr, s * 0.06, Hex(0x8a4b00));
      Star(cr, cx, cy, s * 0.22, s * 0.09, 5);
      SetRgb(cr, Hex(0xfff9db));
      cairo_fill(cr);
      break;
    case Icon::kStar:
      Star(cr, cx, cy, s * 0.45, s * 0.2, 5);
      VerticalGradient(cr, cy - s * 0.45, cy + s * 0.45, Hex(0xfff3bf), Hex(0xf59f00));
      FillPreserveStroke(cr, s * 0.05, Hex(0x8a4b00));
      break;
    case Icon::kBolt:  // a lightning bolt: turbo
      cairo_move_to(cr, cx + s * 0.12, cy - s * 0.48);
      cairo_line_to(cr, cx - s * 0.26, cy + s * 0.06);
      cairo_line_to(cr, cx - s * 0.02, cy + s * 0.06);
      cairo_line_to(cr, cx - s * 0.12, cy + s * 0.48);
      cairo_line_to(cr, cx + s * 0.26, cy - s * 0.08);
      cairo_line_to(cr, cx + s * 0.02, cy - s * 0.08);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Icon::kFish:
      cairo_move_to(cr, cx - s * 0.42, cy);
      cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.34, cx + s * 0.2, cy - s * 0.3, cx + s * 0.25, cy);
      cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.3, cx - s * 0.2, cy + s * 0.34, cx - s * 0.42, cy);
      // Body and tail overlap and share one fill. Both outlines run clockwise on screen, so
      // cairo's default winding rule keeps the overlap solid; reversing one of them would cut a
      // hole there.
      cairo_move_to(cr, cx + s * 0.2, cy);
      cairo_line_to(cr, cx + s * 0.45, cy - s * 0.22);
      cairo_line_to(cr, cx + s * 0.45, cy + s * 0.22);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
}

// A chunky casual-game button: shadow, bevelled plate, and an icon when it carries no label.
// `icon_at` is where the icon's centre sits, as a fraction of the width.
host::Pixels Plate(int w, int h, uint32_t face, Icon icon = Icon::kNone, double icon_at = 0.5, bool glow = false) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double r = std::min(w, h) * 0.32;
  if (glow) {  // the "on" state of a toggle wears a bright halo
    RoundedRect(cr, 0, 0, w, h, r + 2);
    SetRgb(c.cr(), Hex(0xfff3bf), 0.9);
    cairo_fill(cr);
  }
  // A lit plate gives up 3 pixels a side to the halo, a plain one 1. The further 2 pixels taken
  // from the height leave room for the shadow below: a lit 150 by 84 button gets a 144 by 76
  // plate.
  const double m = glow ? 3 : 1;
  Shadow(cr, m, m, w - 2 * m, h - 2 * m - 2, r);
  BevelPlate(cr, m, m, w - 2 * m, h - 2 * m - 2, r, Hex(face));
  if (icon != Icon::kNone) {
    const double s = std::min(w, h) * 0.62;
    // The 1 is half of the 2 pixels kept for the shadow, so the icon is centred on the plate and
    // not on the picture.
    DrawIcon(cr, icon, w * icon_at, h / 2.0 - 1, s);
  }
  return c.Take();
}

// The 54 by 64 here must match the size AddButtonArt states separately for these entries. The dark
// disc is as wide as the symbol's size, 0.72 of the width, and sets the symbol off from its tinted
// plate.
host::Pixels BetSlot(int symbol) {
  const int w = 54, h = 64;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Shadow(cr, 1, 1, w - 2, h - 3, 12);
  BevelPlate(cr, 1, 1, w - 2, h - 3, 12, SymbolTint(symbol));
  cairo_arc(cr, w / 2.0, h / 2.0 - 1, w * 0.36, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  DrawSymbol(cr, symbol, w / 2.0, h / 2.0 - 1, w * 0.72);
  return c.Take();
}

}  // namespace

void AddButtonArt(std::vector<SpriteDef>& out) {
  // The painter copies its arguments, so it can run after AddButtonArt has returned. Passing w and
  // h both to the entry and to Plate keeps the stated and the drawn size equal.
  auto add = [&out](const char* path, int w, int h, uint32_t face, Icon icon = Icon::kNone, double at = 0.5,
                    bool glow = false) {
    out.push_back({path, w, h, [=] { return Plate(w, h, face, icon, at, glow); }});
  };
  // Symbols count from 1, the path table from 0.
  for (int s = 1; s <= 8; ++s) out.push_back({kBetSlotButton[s - 1], 54, 64, [s] { return BetSlot(s); }});
  add(kBtnStart, 270, 92, 0xf03e3e);
  add(kBtnCollect, 112, 62, 0xf59f00);
  add(kBtnAutoOff, 150, 84, 0x1098ad);
  add(kBtnAutoOn, 150, 84, 0x37b24d, Icon::kNone, 0.5, true);
  add(kBtnAllSlots, 116, 62, 0x7048e8);
  add(kBtnBig, 104, 62, 0xe03131);
  add(kBtnSmall, 104, 62, 0x1c7ed6);
  add(kBtnSoundOn, 76, 44, 0x4263eb, Icon::kSoundOn);
  add(kBtnSoundOff, 76, 44, 0x495057, Icon::kSoundOff);
  add(kBtnExit, 76, 44, 0xc92a2a, Icon::kExit);
  add(kBtnHelp, 64, 64, 0x7048e8, Icon::kHelp);
  add(kBtnTurboOff, 76, 44, 0x495057, Icon::kBolt);
  add(kBtnTurboOn, 76, 44, 0xf08c00, Icon::kBolt, 0.5, true);
  add(kBtnNext, 160, 60, 0x2f9e44);
  add(kBtnClose, 160, 56, 0xc92a2a);
  add(kBtnRoundExit, 220, 76, 0xe8590c);
  add(host::kAdButtonSprite, 120, 56, 0x495057);  // the offline ad's controls
  add(kMsgBtnGo, 110, 56, 0x2f9e44);
  add(kMsgBtnOk, 110, 56, 0x1971c2);
  add(kMsgBtnNo, 110, 56, 0xe03131);
  // An icon position of 0.12 puts the star at x = 36 of 300, about 50 pixels wide, and leaves the
  // rest of the plate free.
  add(kLobbyBtnPlay, 300, 80, 0xf76707, Icon::kStar, 0.12);
  add(kLobbyBtnFishRoom, 300, 80, 0x1098ad, Icon::kFish, 0.12);
  add(kLobbyBtnFreeCoins, 300, 80, 0xf59f00, Icon::kCoin, 0.12);
  add(kLobbyBtnMoreGames, 145, 60, 0x7048e8);
  add(kLobbyBtnOtherGame, 145, 60, 0xae3ec9);
  add(kLobbyBtnQuit, 200, 60, 0x868e96, Icon::kExit, 0.13);
}

}  // namespace art
