/*
 * Paints the bonus round's sprites with cairo. AddBonusArt only lists paths, sizes and paint
 * functions; nothing is drawn until such a function is called, and it then draws on a fresh Canvas
 * and returns the pixels. Shapes are laid down from back to front, so the order of the blocks
 * decides what covers what. Coordinates are pixels with y pointing down, and several painters move
 * the origin to the centre first.
 */
#include <cmath>

#include "content/art/art_paths.h"
#include "content/art/canvas.h"
#include "content/art/families.h"

namespace art {
namespace {

// The cannon points up; firing, the barrel kicks back and a muzzle flash blooms at its mouth.
host::Pixels Cannon(bool firing) {
  const int w = 96, h = 140;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // Added to the y of the barrel, its bands and its mouth, but not to the flash or the base: the
  // tube's top edge moves from 24 to 30.
  const double kick = firing ? 6 : 0;
  // The flash comes first so that the barrel lies over it.
  if (firing) {
    RadialGlow(cr, w / 2.0, 18, 30, Hex(0xfff3bf), 1);
    cairo_arc(cr, w / 2.0, 18, 30, 0, 2 * M_PI);
    cairo_fill(cr);
    Star(cr, w / 2.0, 16, 20, 7, 8);
    SetRgb(cr, Hex(0xffd43b));
    cairo_fill(cr);
  }
  // Barrel: a tapered tube with bands.
  cairo_move_to(cr, w / 2.0 - 13, 24 + kick);
  cairo_line_to(cr, w / 2.0 + 13, 24 + kick);
  cairo_line_to(cr, w / 2.0 + 19, 104 + kick);
  cairo_line_to(cr, w / 2.0 - 19, 104 + kick);
  cairo_close_path(cr);
  UseGradient(cr, cairo_pattern_create_linear(w / 2.0 - 19, 0, w / 2.0 + 19, 0),
              {{0, 0.35, 0.22, 0.05}, {0.35, 1, 0.88, 0.45}, {1, 0.55, 0.32, 0.02}});
  FillPreserveStroke(cr, 2.5, Hex(0x3d2200));
  // The width works out as 36 + 0.07 * (y - 24), so the bands grow with the taper from 36.42 at y
  // 30 to 40.62 at y 90.
  for (double y : {30.0, 60.0, 90.0}) {
    RoundedRect(cr, w / 2.0 - 18 + (y - 24) * 0.04, y + kick, 36 - (y - 24) * 0.08 + (y - 24) * 0.15, 7, 3);
    SetRgb(cr, Hex(0x1971c2));
    FillPreserveStroke(cr, 1.5, Hex(0x0b2545));
  }
  RoundedRect(cr, w / 2.0 - 16, 18 + kick, 32, 10, 4);
  SetRgb(cr, Hex(0xfab005));
  FillPreserveStroke(cr, 2, Hex(0x3d2200));
  // Turret base: a jewelled dome.
  cairo_arc(cr, w / 2.0, 112, 36, M_PI, 2 * M_PI);
  // The arc from pi to 2 pi passes over the top and ends on the right, so these lines flare out to
  // the foot. Drawn after the barrel, the dome hides its lower end at 104 or, in recoil, 110, and
  // no gap opens.
  cairo_line_to(cr, w / 2.0 + 40, h - 4);
  cairo_line_to(cr, w / 2.0 - 40, h - 4);
  cairo_close_path(cr);
  VerticalGradient(cr, 76, h, Hex(0x5c7cfa), Hex(0x1c2a6b));
  FillPreserveStroke(cr, 2.5, Hex(0x0b1238));
  cairo_arc(cr, w / 2.0, 110, 11, 0, 2 * M_PI);
  UseGradient(cr, cairo_pattern_create_radial(w / 2.0 - 3, 106, 1, w / 2.0, 110, 11),
              {{0, 1, 0.7, 0.75}, {1, 0.75, 0.05, 0.2}});
  FillPreserveStroke(cr, 2, Hex(0xffd43b));
  Gloss(cr, w / 2.0 - 34, 78, 68, 50, 0.35);
  return c.Take();
}

// The round turret the cannon turns on: round, so it fits the cannon at every angle.
host::Pixels Turret(int d) {
  Canvas c(d, d);
  cairo_t* cr = c.cr();
  const double r = d / 2.0;
  // Half of the 3 pixel outline falls outside the path; the 1.5 taken off keeps it on the canvas.
  cairo_arc(cr, r, r, r - 1.5, 0, 2 * M_PI);
  // The inner circle is off centre, which puts the highlight at the upper left.
  UseGradient(cr, cairo_pattern_create_radial(r * 0.8, r * 0.7, 2, r, r, r),
              {{0, 0.62, 0.7, 0.85}, {0.7, 0.27, 0.33, 0.48}, {1, 0.12, 0.15, 0.25}});
  FillPreserveStroke(cr, 3, Hex(0x0b1238));
  cairo_arc(cr, r, r, r * 0.72, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3);
  SetRgb(cr, Hex(0xfab005));
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {  // rivets round the rim
    const double a = i * M_PI / 6;
    // At d = 100 the rivets sit 43 from the centre, between the gold ring at 36 and the edge at
    // 48.5.
    cairo_arc(cr, r + r * 0.86 * std::cos(a), r + r * 0.86 * std::sin(a), 2.6, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xdee2e6));
    cairo_fill(cr);
  }
  return c.Take();
}

// The round's score and time bar: deep water glass with a bright lower edge.
host::Pixels TopBar(int w, int h) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  VerticalGradient(cr, 0, h, Hex(0x0b2545), Hex(0x03101f));  // opaque: nothing shows through
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h - 4, w, 4);
  VerticalGradient(cr, h - 4, h, Hex(0x74c0fc), Hex(0x1864ab));
  cairo_fill(cr);
  Gloss(cr, 0, 0, w, h * 0.8, 0.12);
  return c.Take();
}

// A glowing shell that spins: the four pictures turn its spark cross a quarter of a right angle each.
host::Pixels Bullet(int frame) {
  const int s = 28;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  RadialGlow(cr, s / 2.0, s / 2.0, s / 2.0, Hex(0xffe066), 0.9);
  // Paint needs no path: it lays the glow over the whole canvas.
  cairo_paint(cr);
  cairo_arc(cr, s / 2.0, s / 2.0, 7, 0, 2 * M_PI);
  UseGradient(cr, cairo_pattern_create_radial(s / 2.0 - 2, s / 2.0 - 2, 1, s / 2.0, s / 2.0, 7),
              {{0, 1, 1, 1}, {1, 1, 0.55, 0.1}});
  cairo_fill(cr);
  // A four-pointed star looks the same after 90 degrees, so the step from the last picture at 67.5
  // back to the first at 0 is as even as the others.
  Star(cr, s / 2.0, s / 2.0, 13, 2.5, 4, frame * M_PI / 8);
  cairo_set_source_rgba(cr, 1, 1, 0.85, 0.9);
  cairo_fill(cr);
  return c.Take();
}

// The catching net springs open over three pictures, holds, then fades.
host::Pixels Net(int frame) {
  const int s = 120;
  // Both tables are indexed by frame, which must be 0 to 5; more pictures in kNet would need more
  // entries here.
  static constexpr double kScale[6] = {0.5, 0.75, 0.95, 1.0, 1.0, 1.0};
  static constexpr double kAlpha[6] = {1, 1, 1, 1, 0.75, 0.55};
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  // The radius grows from 28 in the first picture to 56 in the fourth. The 4 pixels left free make
  // room for the outer half of the rim's 3.5 pixel line.
  const double r = (s / 2.0 - 4) * kScale[frame], a = kAlpha[frame];
  cairo_translate(cr, s / 2.0, s / 2.0);
  RadialGlow(cr, 0, 0, r, Hex(0xe7f5ff), 0.05, 0.35 * a);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * a);
  const int spokes = 12;
  for (int i = 0; i < spokes; ++i) {
    // Each picture turns the web by 0.05 radians, about 3 degrees. The rings below use the same
    // offset, or their ends would miss the spokes.
    const double t = i * 2 * M_PI / spokes + frame * 0.05;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, r * std::cos(t), r * std::sin(t));
  }
  // All spokes go into one stroke, so the translucent lines do not build up where they meet in the
  // centre.
  cairo_stroke(cr);
  for (int ring = 1; ring <= 4; ++ring) {  // sagging rings between the spokes, like a web
    const double rr = r * ring / 4;
    for (int i = 0; i < spokes; ++i) {
      const double t0 = i * 2 * M_PI / spokes + frame * 0.05, t1 = t0 + 2 * M_PI / spokes, tm = (t0 + t1) / 2;
      cairo_move_to(cr, rr * std::cos(t0), rr * std::sin(t0));
      // Both control points lie at 0.85 of the ring's radius, halfway between two spokes, which
      // pulls the middle of the thread in to about 0.88: some 49 pixels on a ring of 56.
      cairo_curve_to(cr, rr * 0.85 * std::cos(tm), rr * 0.85 * std::sin(tm), rr * 0.85 * std::cos(tm),
                     rr * 0.85 * std::sin(tm), rr * std::cos(t1), rr * std::sin(t1));
    }
  }
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, 3.5);
  cairo_set_source_rgba(cr, 0.6, 0.9, 1, a);
  cairo_stroke(cr);
  return c.Take();
}

// Positions and radii scale with r, so one drawing serves both the target and the smaller popup.
// The bells come first and the body overlaps them.
void ClockFace(cairo_t* cr, double cx, double cy, double r) {
  for (int side = -1; side <= 1; side += 2) {  // alarm bells
    cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.78, r * 0.34, 0, 2 * M_PI);
    VerticalGradient(cr, cy - r * 1.1, cy - r * 0.5, Hex(0xffe066), Hex(0xe67700));
    FillPreserveStroke(cr, 1.5, Hex(0x5c3300));
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  VerticalGradient(cr, cy - r, cy + r, Hex(0xff8787), Hex(0xc92a2a));
  FillPreserveStroke(cr, 2, Hex(0x5c0a0a));
  cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * M_PI);
  UseGradient(cr, cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.2, 1, cx, cy, r * 0.8),
              {{0, 1, 1, 1}, {1, 0.85, 0.88, 0.92}});
  cairo_fill(cr);
  SetRgb(cr, Hex(0x343a40));
  for (int i = 0; i < 12; ++i) {
    const double t = i * M_PI / 6;
    // Every third mark is larger, which picks out three, six, nine and twelve o'clock.
    cairo_arc(cr, cx + r * 0.64 * std::cos(t), cy + r * 0.64 * std::sin(t), i % 3 == 0 ? r * 0.07 : r * 0.04, 0,
              2 * M_PI);
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.1);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.5);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.36, cy + r * 0.1);
  // The hands still use the dark grey set for the marks, as neither filling nor stroking changes
  // the source.
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.09, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xe03131));
  cairo_fill(cr);
  Gloss(cr, cx - r, cy - r, 2 * r, 2 * r, 0.4);
}

host::Pixels ClockPicture(int s) {
  Canvas c(s, s);
  // Centred below the middle because the bells rise 1.12 radii above the centre. At 72 pixels the
  // drawing runs from about y 8 to y 69 before outlines.
  ClockFace(c.cr(), s / 2.0, s * 0.56, s * 0.4);
  return c.Take();
}

// A gold coin turning about its upright axis: six pictures of one turn.
host::Pixels Coin(int frame) {
  const int s = 48;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  // Six steps of 30 degrees give widths of 1, 0.87, 0.5, 0.12, 0.5 and 0.87. The floor keeps the
  // edge-on coin about 5 pixels wide and avoids a zero scale, which cairo rejects and the division
  // below could not take.
  const double squash = std::max(0.12, std::fabs(std::cos(frame * M_PI / 6)));
  const double r = s / 2.0 - 3;
  cairo_save(cr);
  cairo_translate(cr, s / 2.0, s / 2.0);
  cairo_scale(cr, squash, 1);
  // Dividing by squash cancels the scale, so the rim is shifted by 0.75 pixels in every picture.
  cairo_arc(cr, 2.5 / squash * 0.3, 0, r, 0, 2 * M_PI);  // the coin's rim shows behind its face
  cairo_restore(cr);
  SetRgb(cr, Hex(0xb35900));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, s / 2.0, s / 2.0);
  cairo_scale(cr, squash, 1);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  // The path survives the restore while the scale does not, so the outline keeps an even thickness
  // however narrow the coin is.
  cairo_restore(cr);
  VerticalGradient(cr, 3, s - 3, Hex(0xfff3bf), Hex(0xf08c00));
  FillPreserveStroke(cr, 2, Hex(0x8a4b00));
  cairo_save(cr);
  cairo_translate(cr, s / 2.0, s / 2.0);
  cairo_scale(cr, squash, 1);
  Star(cr, 0, 1, r * 0.55, r * 0.23, 5);
  cairo_restore(cr);
  SetRgb(cr, Hex(0xfab005));
  FillPreserveStroke(cr, 1.2, Hex(0x8a4b00));
  if (frame % 3 == 0) {  // a glint as the face turns to the light
    Star(cr, s * 0.3, s * 0.28, 8, 1.5, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
  }
  return c.Take();
}

// The cannon's aim for keys and pads: a ring with four ticks and a dot, light with a
// dark edge so it reads over bright and deep water alike.
host::Pixels AimMarker(int s) {
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  const double r = s / 2.0 - 8;
  cairo_translate(cr, s / 2.0, s / 2.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Built anew for each pass because cairo_stroke consumes the path. At size 56 the ring has
  // radius 20 and the ticks run from 14 to 26.
  auto path = [&] {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    for (int i = 0; i < 4; ++i) {
      const double t = i * M_PI / 2, cs = std::cos(t), sn = std::sin(t);
      cairo_move_to(cr, (r - 6) * cs, (r - 6) * sn);
      cairo_line_to(cr, (r + 6) * cs, (r + 6) * sn);
    }
  };
  path();
  cairo_set_line_width(cr, 6);
  SetRgb(cr, Hex(0x8a4b00));
  cairo_stroke(cr);
  path();
  // The 3 pixel light line over the 6 pixel dark one leaves a dark edge of 1.5 on either side.
  cairo_set_line_width(cr, 3);
  SetRgb(cr, Hex(0xffe066));
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, 4, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xffe066));
  FillPreserveStroke(cr, 1.5, Hex(0x8a4b00));
  return c.Take();
}

}  // namespace

// The cannon, bullet, net and coin painters fix their canvas size themselves, so the sizes listed
// here must be kept equal to theirs.
void AddBonusArt(std::vector<SpriteDef>& out) {
  out.push_back({kCannonRest, 96, 140, [] { return Cannon(false); }});
  out.push_back({kCannonFire, 96, 140, [] { return Cannon(true); }});
  out.push_back({kCannonTurret, 100, 100, [] { return Turret(100); }});
  out.push_back({kBonusTopBar, 480, 64, [] { return TopBar(480, 64); }});
  out.push_back({kAimMarker, 56, 56, [] { return AimMarker(56); }});
  // The frame is captured by value: the function runs after the loop variable is gone.
  for (int f = 0; f < static_cast<int>(kBullet.size()); ++f) out.push_back({kBullet[f], 28, 28, [f] { return Bullet(f); }});
  for (int f = 0; f < static_cast<int>(kNet.size()); ++f) out.push_back({kNet[f], 120, 120, [f] { return Net(f); }});
  out.push_back({kClock, 72, 72, [] { return ClockPicture(72); }});
  out.push_back({kClockPopup, 48, 48, [] { return ClockPicture(48); }});
  for (int f = 0; f < static_cast<int>(kCoinPopup.size()); ++f)
    out.push_back({kCoinPopup[f], 48, 48, [f] { return Coin(f); }});
}

}  // namespace art
