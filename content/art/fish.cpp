/*
 * Paints the swim frames of the fish kinds and appends them to the sprite catalogue. AddFishArt
 * registers one closure per frame; when run, it calls FishPicture, which turns the frame number
 * into a phase, fetches the kind's Look and hands a centred, rotated canvas to one of five body
 * painters. SideFish builds a Spine and passes it, with the Look and the body's half-height, to
 * helpers that run back to front, as later ones paint over earlier ones. Nothing is kept between
 * frames, so they can be painted in any order.
 */
#include <algorithm>
#include <cmath>

#include "bonus/FishData.h"
#include "content/art/canvas.h"
#include "content/art/families.h"

namespace art {
namespace {

// Each kind is drawn side-on in a local frame (nose towards +x, back towards -y) and then turned
// so the nose points down the picture, as the swimming code expects. Frame f of n sets the swim
// phase 2*pi*f/n: a wave runs down the body to the tail and the fins beat with it.

enum class Tail { kFork, kRound, kLunate, kFan, kFluke };
enum class Pattern { kNone, kBands, kSpots, kScales };
enum class Extra { kNone, kSpikes, kBill, kLure, kOrcaPatch, kWhiskers, kLionFins, kTallFins, kGrooves };
enum class Body { kFish, kTurtle, kJelly, kRay, kCrab };

// KindLook fills the side-on kinds by position, so the order of these fields matters: moving one
// shifts the values after it. Trailing fields left out of a list keep the defaults given here.
struct Look {
  Body body = Body::kFish;
  int size = 96;           // picture side
  double height = 0.22;    // half-height of the body as a share of its length
  double peak = 1.3;       // > 1 moves the thickest part towards the head
  Rgb back, belly, fin;
  Pattern pattern = Pattern::kNone;
  Rgb mark;                // colour of bands or spots
  // Counts bands or spots; kScales covers the body with a fixed grid and ignores it.
  int marks = 0;
  Tail tail = Tail::kFork;
  // At 0 or below, DrawDorsal draws neither the dorsal nor the belly fin.
  double dorsal = 0.5;     // dorsal fin height as a share of the body's half-height
  Extra extra = Extra::kNone;
  double wave = 0.09;      // tail sweep as a share of the length
};

// Kinds count from 1, and a number without a case of its own gets the crab. The turtle, jelly, ray
// and crab set only body, size and colours, because their painters read no other proportions.
Look KindLook(int kind) {
  Look l;
  switch (kind) {
    case 1:  // little lemon fish
      l = {Body::kFish, 64, 0.26, 1.2, Hex(0xfab005), Hex(0xfff3bf), Hex(0xffd43b), Pattern::kNone, {}, 0, Tail::kRound, 0.5};
      break;
    case 2:  // clown fish
      l = {Body::kFish, 72, 0.28, 1.1, Hex(0xfd7e14), Hex(0xffa94d), Hex(0xf76707), Pattern::kBands, Hex(0xffffff), 3, Tail::kRound, 0.6};
      break;
    case 3:  // blue tang
      l = {Body::kFish, 80, 0.34, 1.2, Hex(0x1c7ed6), Hex(0x74c0fc), Hex(0xfcc419), Pattern::kNone, {}, 0, Tail::kLunate, 0.45};
      break;
    case 4:  // puffer
      l = {Body::kFish, 84, 0.42, 1.0, Hex(0xc0a060), Hex(0xfff9db), Hex(0xe9c46a), Pattern::kSpots, Hex(0x5c4a1e), 14, Tail::kRound, 0.3, Extra::kSpikes, 0.06};
      break;
    case 5:  // angel fish
      l = {Body::kFish, 96, 0.42, 1.1, Hex(0xdee2e6), Hex(0xf8f9fa), Hex(0xffe066), Pattern::kBands, Hex(0x212529), 3, Tail::kFan, 0.8, Extra::kTallFins, 0.06};
      break;
    case 6:  // lion fish
      l = {Body::kFish, 100, 0.26, 1.3, Hex(0xe8590c), Hex(0xffe8cc), Hex(0xff8787), Pattern::kBands, Hex(0xfff4e6), 6, Tail::kFan, 0.4, Extra::kLionFins};
      break;
    case 7: {  // sea turtle
      l.body = Body::kTurtle;
      l.size = 110;
      l.back = Hex(0x2b8a3e);
      l.belly = Hex(0xb2f2bb);
      l.fin = Hex(0x8ce99a);
      l.mark = Hex(0x7c5a1e);
      break;
    }
    case 8: {  // jelly
      l.body = Body::kJelly;
      l.size = 100;
      l.back = Hex(0xf783ac);
      l.belly = Hex(0xfcc2d7);
      l.fin = Hex(0xe599f7);
      break;
    }
    case 9:  // sword fish
      l = {Body::kFish, 140, 0.14, 1.3, Hex(0x1864ab), Hex(0xd0ebff), Hex(0x364fc7), Pattern::kNone, {}, 0, Tail::kLunate, 1.1, Extra::kBill, 0.07};
      break;
    case 10:  // lantern angler
      l = {Body::kFish, 100, 0.34, 1.6, Hex(0x5f3dc4), Hex(0xb197fc), Hex(0x7950f2), Pattern::kSpots, Hex(0x63e6be), 8, Tail::kRound, 0.4, Extra::kLure};
      break;
    case 11: {  // manta ray
      l.body = Body::kRay;
      l.size = 140;
      l.back = Hex(0x364fc7);
      l.belly = Hex(0xdbe4ff);
      l.fin = Hex(0x1c2a6b);
      break;
    }
    case 12:  // shark
      l = {Body::kFish, 150, 0.17, 1.5, Hex(0x748ba0), Hex(0xf1f3f5), Hex(0x5c6f82), Pattern::kNone, {}, 0, Tail::kFork, 1.3, Extra::kGrooves, 0.07};
      break;
    case 13:  // golden dragon fish
      l = {Body::kFish, 150, 0.15, 1.1, Hex(0xf59f00), Hex(0xfff3bf), Hex(0xe8590c), Pattern::kScales, Hex(0xffe066), 0, Tail::kFan, 0.6, Extra::kWhiskers, 0.1};
      break;
    case 14:  // orca
      l = {Body::kFish, 170, 0.2, 1.3, Hex(0x212529), Hex(0xf8f9fa), Hex(0x212529), Pattern::kNone, {}, 0, Tail::kFluke, 1.4, Extra::kOrcaPatch, 0.06};
      break;
    case 15:  // great blue whale
      l = {Body::kFish, 180, 0.21, 1.6, Hex(0x4263eb), Hex(0xbac8ff), Hex(0x364fc7), Pattern::kSpots, Hex(0xdbe4ff), 10, Tail::kFluke, 0.2, Extra::kGrooves, 0.05};
      break;
    default: {  // 16: golden king crab
      l.body = Body::kCrab;
      l.size = 120;
      l.back = Hex(0xf08c00);
      l.belly = Hex(0xffe066);
      l.fin = Hex(0xe03131);
      break;
    }
  }
  return l;
}

// ---- Side-on fish ---------------------------------------------------------------------------

struct Spine {
  // Length is in pixels, phase in radians over one swim cycle, and wave is the share of the length
  // the tail can swing to either side.
  double length, phase, wave;
  // Sideways offset of the body at t (0 tail, 1 nose): a wave travelling to the tail.
  double Offset(double t) const {
    // Squaring u keeps the nose still and leaves the swing to the tail: with length 100 and wave
    // 0.09 the limit is 9 pixels at the tail, 2.25 at mid-body and 0 at the nose. The 2.2 makes
    // the tail lag the nose by about a third of a cycle.
    const double u = 1 - t;
    return length * wave * std::sin(phase - 2.2 * u) * u * u;
  }
  double X(double t) const { return (t - 0.5) * length; }
};

// Gives the body's profile as a factor of h. The sine runs from 0.06 pi to 0.96 pi, so the ends
// keep some thickness, about 0.26 at the tail and 0.19 at the nose. The thickest part lies at t =
// 0.49 for a peak of 1.0 and at 0.64 for 1.6. The clamp matters because a negative base with a
// fractional power gives NaN.
double HalfHeight(const Look& l, double t) {
  const double u = std::pow(std::clamp(t, 0.0, 1.0), l.peak);
  return std::pow(std::sin(M_PI * (0.06 + 0.9 * u)), 0.8);
}

// Leaves the outline as the current path and paints nothing, so that SideFish can fill it and
// DrawMarks can clip to it. The two shapes agree only while both pass the same h.
void BodyPath(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  const int n = 28;
  for (int i = 0; i <= n; ++i) {  // back, nose to tail
    const double t = 1 - static_cast<double>(i) / n;
    const double y = sp.Offset(t) - h * HalfHeight(l, t);
    if (i == 0) cairo_move_to(cr, sp.X(t) + 2, sp.Offset(t)); else cairo_line_to(cr, sp.X(t), y);
  }
  for (int i = 0; i <= n; ++i) {  // belly, tail to nose
    const double t = static_cast<double>(i) / n;
    cairo_line_to(cr, sp.X(t), sp.Offset(t) + h * HalfHeight(l, t) * 0.95);
  }
  cairo_close_path(cr);
}

void Fin(cairo_t* cr, Rgb c, double a = 0.92) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetRgb(cr, c, a);
  FillPreserveStroke(cr, 1.5, Darker(c, 0.45));
}

void DrawTail(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  const double t0 = 0.02, x = sp.X(t0), y = sp.Offset(t0);
  // Slope of the spine over its last 8 percent. The tail turns by 1.6 times that angle, so it
  // swings further than the body does.
  const double slope = (sp.Offset(0.08) - sp.Offset(0)) / (0.08 * sp.length);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, std::atan(slope) * 1.6);
  // In this frame -x points away from the body. The shapes below start at x = 4, inside the body,
  // which SideFish paints later and so hides the root.
  const double s = h * 1.25;
  switch (l.tail) {
    case Tail::kFork:
      cairo_move_to(cr, 4, 0);
      cairo_line_to(cr, -s * 0.9, -s * 1.1);
      cairo_curve_to(cr, -s * 0.6, -s * 0.4, -s * 0.5, -s * 0.1, -s * 0.35, 0);
      cairo_curve_to(cr, -s * 0.5, s * 0.1, -s * 0.6, s * 0.4, -s * 0.9, s * 1.1);
      break;
    case Tail::kRound:
      cairo_move_to(cr, 4, 0);
      cairo_curve_to(cr, -s * 0.3, -s * 0.9, -s * 1.0, -s * 0.8, -s * 0.9, 0);
      cairo_curve_to(cr, -s * 1.0, s * 0.8, -s * 0.3, s * 0.9, 4, 0);
      break;
    case Tail::kLunate:
      cairo_move_to(cr, 4, 0);
      cairo_curve_to(cr, -s * 0.2, -s * 0.5, -s * 0.6, -s * 1.0, -s * 0.8, -s * 1.2);
      cairo_curve_to(cr, -s * 0.5, -s * 0.5, -s * 0.5, s * 0.5, -s * 0.8, s * 1.2);
      cairo_curve_to(cr, -s * 0.6, s * 1.0, -s * 0.2, s * 0.5, 4, 0);
      break;
    case Tail::kFan:
      cairo_move_to(cr, 4, 0);
      cairo_curve_to(cr, -s * 0.4, -s * 1.4, -s * 1.3, -s * 1.1, -s * 1.2, 0);
      cairo_curve_to(cr, -s * 1.3, s * 1.1, -s * 0.4, s * 1.4, 4, 0);
      break;
    case Tail::kFluke:  // a whale's flukes, seen edge-on they beat up and down
      cairo_move_to(cr, 4, -s * 0.15);
      cairo_curve_to(cr, -s * 0.3, -s * 0.3, -s * 0.7, -s * 0.9, -s * 0.95, -s * 0.8);
      cairo_curve_to(cr, -s * 0.7, -s * 0.3, -s * 0.7, s * 0.3, -s * 0.95, s * 0.8);
      cairo_curve_to(cr, -s * 0.7, s * 0.9, -s * 0.3, s * 0.3, 4, s * 0.15);
      break;
  }
  cairo_close_path(cr);
  // The gradient is set while the frame is still rotated, so it runs from root to tip however the
  // tail is turned.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, -s, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, l.fin.r, l.fin.g, l.fin.b, 1);
  const Rgb tip = Lighter(l.fin, 0.3);
  cairo_pattern_add_color_stop_rgba(p, 1, tip.r, tip.g, tip.b, 0.85);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  FillPreserveStroke(cr, 1.5, Darker(l.fin, 0.45));
  // Fin rays.
  cairo_set_line_width(cr, 0.8);
  SetRgb(cr, Darker(l.fin, 0.3), 0.6);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -s * 0.8, i * s * 0.3);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawDorsal(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  if (l.dorsal <= 0) return;
  const double ripple = std::sin(sp.phase) * 0.15;
  const double ta = 0.35, tb = l.extra == Extra::kTallFins ? 0.75 : 0.68;
  const double top = h * l.dorsal;
  const double xa = sp.X(ta), xb = sp.X(tb);
  // The 2 pixels push the fin's base into the body, which is painted afterwards and covers the
  // seam.
  const double ya = sp.Offset(ta) - h * HalfHeight(l, ta) + 2, yb = sp.Offset(tb) - h * HalfHeight(l, tb) + 2;
  cairo_move_to(cr, xb, yb);
  if (l.extra == Extra::kTallFins) {  // long trailing sail
    cairo_curve_to(cr, xb - 4, yb - top, xa, ya - top * (1.3 + ripple), xa - sp.length * 0.28, ya - top * (0.9 + ripple));
    cairo_curve_to(cr, xa - 6, ya - top * 0.4, xa, ya, xa, ya);
  } else {
    // The ripple enters the two control points with opposite signs, so one part of the fin's edge
    // rises while the other sinks.
    cairo_curve_to(cr, xb - (xb - xa) * 0.2, yb - top * (1 + ripple), xa + (xb - xa) * 0.2, ya - top * (1.05 - ripple),
                   xa - 4, ya - top * 0.25);
    cairo_line_to(cr, xa, ya);
  }
  cairo_close_path(cr);
  Fin(cr, l.fin);
  // Belly fin mirrors it, smaller.
  const double yc = sp.Offset(ta) + h * HalfHeight(l, ta) * 0.95 - 2, yd = sp.Offset(tb - 0.1) + h * HalfHeight(l, tb - 0.1) * 0.95 - 2;
  const double low = top * (l.extra == Extra::kTallFins ? 1.1 : 0.55);
  cairo_move_to(cr, sp.X(tb - 0.1), yd);
  cairo_curve_to(cr, sp.X(tb - 0.12), yd + low * (1 - ripple), xa, yc + low * (1 + ripple),
                 xa - (l.extra == Extra::kTallFins ? sp.length * 0.25 : 6), yc + low * 0.8);
  cairo_line_to(cr, xa, yc);
  cairo_close_path(cr);
  Fin(cr, l.fin);
}

void DrawLionSpines(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  // A crest of striped spines along the back and two fans at the sides, rippling.
  for (int i = 0; i < 9; ++i) {
    // The spines stand from t = 0.3 to 0.74. Apart from the sway, the rearmost leans back about 29
    // degrees and the foremost is almost upright. The 0.7 step in phase makes the sway travel
    // along the crest.
    const double t = 0.3 + i * 0.055, x = sp.X(t), y = sp.Offset(t) - h * HalfHeight(l, t);
    const double a = -M_PI / 2 - 0.5 + i * 0.06 + 0.12 * std::sin(sp.phase + i * 0.7);
    // The variation depends on i alone, so a spine keeps its length from frame to frame.
    const double len = h * (1.2 + 0.3 * std::sin(i * 1.3));
    cairo_move_to(cr, x - 2, y + 2);
    cairo_line_to(cr, x + len * std::cos(a), y + len * std::sin(a));
    cairo_line_to(cr, x + 2, y + 2);
    cairo_close_path(cr);
    SetRgb(cr, (i % 2) ? Hex(0xfff4e6) : Hex(0xc92a2a));
    cairo_fill(cr);
  }
  for (int side = 0; side < 2; ++side) {
    const double t = 0.7, x = sp.X(t), y = sp.Offset(t) + h * 0.2;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, 2.4 + side * 0.35 + 0.25 * std::sin(sp.phase + side));
    for (int k = -3; k <= 3; ++k) {
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, h * 0.6, k * h * 0.12 - h * 0.1, h * 1.2, k * h * 0.25, h * 1.5, k * h * 0.32);
      cairo_curve_to(cr, h * 1.2, k * h * 0.25 + h * 0.12, h * 0.6, k * h * 0.12 + h * 0.1, 0, 0);
      SetRgb(cr, (k + side) % 2 ? Hex(0xffc9c9) : Hex(0xe03131), 0.85);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

void DrawPectoral(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  const double t = 0.66, x = sp.X(t), y = sp.Offset(t) + h * 0.25;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Whole multiples of the phase keep the loop seamless: a factor such as 1.5 would make the fin
  // jump between the last frame and the first.
  cairo_rotate(cr, 2.6 + 0.45 * std::sin(sp.phase * 2));  // beats twice per swim cycle
  const double s = h * 0.75;
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, s * 0.4, -s * 0.5, s * 1.1, -s * 0.3, s * 1.1, 0);
  cairo_curve_to(cr, s * 0.9, s * 0.3, s * 0.4, s * 0.3, 0, 0);
  cairo_restore(cr);
  Fin(cr, Lighter(l.fin, 0.2), 0.8);
}

void DrawMarks(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  // The clip lasts until the restore at the end, so whatever is drawn in between is cut at the
  // body's outline and may overshoot it, as the bands and the white belly do.
  cairo_save(cr);
  BodyPath(cr, l, sp, h);
  cairo_clip(cr);
  switch (l.pattern) {
    case Pattern::kNone: break;
    case Pattern::kBands:
      for (int i = 0; i < l.marks; ++i) {
        // Bands spread evenly from t = 0.25 to 0.8: three fall at 0.25, 0.525 and 0.8. A single
        // band goes to the middle, which also avoids dividing by zero.
        const double t = 0.25 + 0.55 * (l.marks == 1 ? 0.5 : static_cast<double>(i) / (l.marks - 1));
        const double x = sp.X(t), w = sp.length * (l.marks > 4 ? 0.035 : 0.07);
        cairo_move_to(cr, x - w, sp.Offset(t) - h * 1.2);
        cairo_curve_to(cr, x - w * 2, sp.Offset(t), x - w * 2, sp.Offset(t), x - w, sp.Offset(t) + h * 1.2);
        cairo_line_to(cr, x + w, sp.Offset(t) + h * 1.2);
        cairo_curve_to(cr, x, sp.Offset(t), x, sp.Offset(t), x + w, sp.Offset(t) - h * 1.2);
        cairo_close_path(cr);
        SetRgb(cr, l.mark);
        FillPreserveStroke(cr, 1.2, Darker(l.back, 0.5));
      }
      break;
    case Pattern::kSpots:
      for (int i = 0; i < l.marks; ++i) {
        // The fractions scatter the spots without a random source, so a spot keeps its place on
        // the body in every frame. v runs from -0.75 to 0.25, which favours the back: i = 1 gives
        // t = 0.57 and v = -0.38.
        const double t = 0.2 + 0.6 * std::fmod(i * 0.618, 1.0), v = std::fmod(i * 0.37, 1.0) - 0.75;
        cairo_arc(cr, sp.X(t), sp.Offset(t) + v * h * HalfHeight(l, t), h * 0.08 + (i % 3) * h * 0.02, 0, 2 * M_PI);
        SetRgb(cr, l.mark, 0.85);
        cairo_fill(cr);
      }
      break;
    case Pattern::kScales:
      cairo_set_line_width(cr, 1);
      SetRgb(cr, l.mark, 0.8);
      // Twelve columns of five half-rings. Starting a new sub-path for each keeps lines from
      // joining them, so one stroke can draw them all.
      for (double t = 0.12; t < 0.8; t += 0.06)
        for (double v = -1; v <= 1; v += 0.45) {
          const double cx = sp.X(t), cy = sp.Offset(t) + v * h * 0.8;
          cairo_new_sub_path(cr);
          cairo_arc(cr, cx, cy, h * 0.22, -M_PI / 2, M_PI / 2);
        }
      cairo_stroke(cr);
      break;
  }
  if (l.extra == Extra::kOrcaPatch) {  // white belly sweep and the eye patch
    const double t = 0.8;
    cairo_save(cr);
    cairo_translate(cr, sp.X(t), sp.Offset(t) - h * 0.2);
    cairo_scale(cr, sp.length * 0.07, h * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetRgb(cr, Hex(0xffffff));
    cairo_fill(cr);
    cairo_move_to(cr, sp.X(0.95), sp.Offset(0.95) + h * 0.1);
    cairo_curve_to(cr, sp.X(0.6), sp.Offset(0.6) + h * 0.2, sp.X(0.4), sp.Offset(0.4), sp.X(0.3), sp.Offset(0.3) + h * 0.1);
    cairo_line_to(cr, sp.X(0.3), sp.Offset(0.3) + h * 2);
    cairo_line_to(cr, sp.X(0.95), sp.Offset(0.95) + h * 2);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  if (l.extra == Extra::kGrooves) {
    cairo_set_line_width(cr, 1);
    SetRgb(cr, Darker(l.belly, 0.25), 0.8);
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, sp.X(0.92), sp.Offset(0.92) + h * (0.3 + i * 0.12));
      cairo_line_to(cr, sp.X(0.6), sp.Offset(0.6) + h * (0.45 + i * 0.12));
    }
    cairo_stroke(cr);
  }
  // Shine along the back.
  cairo_move_to(cr, sp.X(0.92), sp.Offset(0.92) - h * 0.45);
  // The highlight is the strip between 0.55 and 0.85 of the back's height, traced towards the tail
  // and then back. It comes after the pattern, so it brightens bands and spots too.
  for (int i = 0; i <= 10; ++i) {
    const double t = 0.92 - i * 0.06;
    cairo_line_to(cr, sp.X(t), sp.Offset(t) - h * HalfHeight(l, t) * 0.55);
  }
  for (int i = 10; i >= 0; --i) {
    const double t = 0.92 - i * 0.06;
    cairo_line_to(cr, sp.X(t), sp.Offset(t) - h * HalfHeight(l, t) * 0.85);
  }
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawHead(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  const double te = l.extra == Extra::kBill ? 0.86 : 0.83;
  const double ex = sp.X(te), ey = sp.Offset(te) - h * 0.22;
  // Pictures above 140 pixels get a smaller eye for their height, which makes the animal look
  // larger. The floor of 2.2 keeps the eye visible on slender bodies.
  const double er = std::max(2.2, h * (l.size > 140 ? 0.14 : 0.22));
  if (l.extra == Extra::kBill) {
    cairo_move_to(cr, sp.X(0.97), sp.Offset(0.97) - h * 0.15);
    // The bill reaches 0.32 of the length past the head. SideFish reserves the same share, so
    // change both together.
    cairo_line_to(cr, sp.X(0.97) + sp.length * 0.32, sp.Offset(1) - h * 0.05);
    cairo_line_to(cr, sp.X(0.97), sp.Offset(0.97) + h * 0.1);
    cairo_close_path(cr);
    VerticalGradient(cr, -h, h, Lighter(l.back, 0.3), l.back);
    FillPreserveStroke(cr, 1.2, Darker(l.back, 0.5));
  }
  if (l.extra == Extra::kLure) {  // the angler's rod and glowing bulb swing with the swim
    const double bx = sp.X(1.0) + h * 0.6, by = sp.Offset(0.9) - h * 1.3 + std::sin(sp.phase) * h * 0.2;
    cairo_move_to(cr, sp.X(0.85), sp.Offset(0.85) - h * 0.85);
    cairo_curve_to(cr, sp.X(0.95), by - h * 0.6, bx, by - h * 0.5, bx, by);
    cairo_set_line_width(cr, 1.6);
    SetRgb(cr, Darker(l.back, 0.3));
    cairo_stroke(cr);
    RadialGlow(cr, bx, by, h * 0.6, Hex(0xc3fae8), 0.95);
    cairo_arc(cr, bx, by, h * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, bx, by, h * 0.16, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
  if (l.extra == Extra::kWhiskers) {
    cairo_set_line_width(cr, 1.4);
    SetRgb(cr, Hex(0xe8590c));
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, sp.X(0.98), sp.Offset(0.98) + s * h * 0.15);
      // Only the second control point follows the phase, so the whiskers bend while their tips
      // stay put; Offset(1) is always 0.
      cairo_curve_to(cr, sp.X(1) + h, sp.Offset(1) + s * h * 0.6, sp.X(1) + h * 0.6, sp.Offset(1) + s * h * (1.2 + 0.3 * std::sin(sp.phase)),
                     sp.X(1) + h * 1.4, sp.Offset(1) + s * h * 1.4);
    }
    cairo_stroke(cr);
  }
  // Gill line, eye with a catch-light, mouth.
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, Darker(l.back, 0.4), 0.6);
  cairo_arc(cr, sp.X(0.9), sp.Offset(0.9), h * 0.6, M_PI * 0.6, M_PI * 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, ex, ey, er, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xffffff));
  FillPreserveStroke(cr, 1, Hex(0x212529));
  cairo_arc(cr, ex + er * 0.2, ey, er * 0.58, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x111111));
  cairo_fill(cr);
  cairo_arc(cr, ex - er * 0.05, ey - er * 0.25, er * 0.22, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xffffff));
  cairo_fill(cr);
  cairo_move_to(cr, sp.X(0.99) - 1, sp.Offset(0.99) + h * 0.12);
  cairo_line_to(cr, sp.X(0.93), sp.Offset(0.93) + h * 0.2);
  cairo_set_line_width(cr, 1.2);
  SetRgb(cr, Darker(l.back, 0.6));
  cairo_stroke(cr);
}

// side flips both the offset and the spike's height, so the same triangle points up on the back
// and down on the belly. The body is painted later, and its outline goes over the spikes' feet.
void DrawSpikes(cairo_t* cr, const Look& l, const Spine& sp, double h) {
  for (int i = 0; i < 18; ++i) {
    const double t = 0.18 + 0.75 * i / 17.0;
    for (int side = -1; side <= 1; side += 2) {
      const double x = sp.X(t), y = sp.Offset(t) + side * h * HalfHeight(l, t) * 0.95;
      cairo_move_to(cr, x - 2.5, y);
      cairo_line_to(cr, x, y + side * h * 0.22);
      cairo_line_to(cr, x + 2.5, y);
      cairo_close_path(cr);
    }
  }
  SetRgb(cr, Darker(l.back, 0.35));
  cairo_fill(cr);
}

void SideFish(cairo_t* cr, const Look& l, double phase) {
  // Fit body, tail and bill inside the picture: the tail reaches back about 1.25 h times its shape's reach.
  static constexpr double kTailReach[] = {0.95, 1.0, 0.85, 1.25, 1.0};  // in Tail order
  const double tail = 1.25 * l.height * kTailReach[static_cast<int>(l.tail)];
  const double bill = l.extra == Extra::kBill ? 0.32 : l.extra == Extra::kLure ? 0.2 : l.extra == Extra::kWhiskers ? 0.1 : 0;
  // Body, tail and bill together take 0.9 of the picture. For kind 12 the tail term is 1.25 * 0.17
  // * 0.95 * 1.15 = 0.232, so the length is 135 / 1.232, about 110 pixels, and h about 19.
  const double length = l.size * 0.9 / (1 + tail * 1.15 + bill);
  Spine sp{length, phase, l.wave};
  double h = length * l.height;
  if (l.extra == Extra::kSpikes) h *= 1 + 0.05 * std::sin(phase);  // the puffer breathes
  // Shifts by half the difference between tail and bill, so that the whole fish and not just its
  // body is centred. The shift stays in force for the helpers below.
  cairo_translate(cr, length * (tail * 1.15 - bill) / 2, 0);
  // Tail, fins, spines and spikes come before the body, which hides their roots; markings, side
  // fin and head go on top of it.
  DrawTail(cr, l, sp, h);
  DrawDorsal(cr, l, sp, h);
  if (l.extra == Extra::kLionFins) DrawLionSpines(cr, l, sp, h);
  if (l.extra == Extra::kSpikes) DrawSpikes(cr, l, sp, h);
  BodyPath(cr, l, sp, h);
  // Setting a source leaves the path from BodyPath in place. The gradient runs from the back at -h
  // to the belly at h.
  VerticalGradient(cr, -h, h, l.back, l.belly);
  FillPreserveStroke(cr, 1.6, Darker(l.back, 0.55));
  DrawMarks(cr, l, sp, h);
  DrawPectoral(cr, l, sp, h);
  DrawHead(cr, l, sp, h);
}

// ---- The other bodies, seen from above ------------------------------------------------------

void Turtle(cairo_t* cr, const Look& l, double phase, double s) {
  // Four flippers rowing in pairs, then shell and head.
  for (int side = -1; side <= 1; side += 2) {
    for (int front = 0; front < 2; ++front) {
      cairo_save(cr);
      cairo_translate(cr, front ? s * 0.14 : -s * 0.18, side * s * 0.17);
      // The rear flippers beat half a cycle after the front ones and with a smaller swing.
      // Multiplying the angle by side mirrors it, so left and right row together.
      const double beat = std::sin(phase + (front ? 0 : M_PI)) * (front ? 0.55 : 0.35);
      cairo_rotate(cr, side * (front ? 1.0 + beat : 2.2 + beat));
      const double len = front ? s * 0.3 : s * 0.15;
      cairo_move_to(cr, 0, -len * 0.18);
      cairo_curve_to(cr, len * 0.5, -len * 0.3, len * 0.9, -len * 0.1, len, 0);
      cairo_curve_to(cr, len * 0.7, len * 0.2, len * 0.4, len * 0.2, 0, len * 0.18);
      cairo_close_path(cr);
      cairo_restore(cr);
      Fin(cr, l.fin, 1);
    }
  }
  cairo_save(cr);  // head, nodding a little
  cairo_translate(cr, s * 0.3, std::sin(phase) * s * 0.02);
  cairo_scale(cr, s * 0.1, s * 0.075);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  Fin(cr, l.fin, 1);
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, s * 0.35, side * s * 0.035 + std::sin(phase) * s * 0.02, s * 0.014, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x111111));
    cairo_fill(cr);
  }
  // The shell goes over the flipper roots and the back of the head, so it has to follow them.
  cairo_save(cr);
  cairo_scale(cr, s * 0.27, s * 0.21);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  UseGradient(cr, cairo_pattern_create_radial(-s * 0.05, -s * 0.05, 2, 0, 0, s * 0.27),
              {{0, 0.55, 0.8, 0.35}, {1, l.back.r * 0.6, l.back.g * 0.6, l.back.b * 0.6}});
  FillPreserveStroke(cr, 2, Hex(0x1b4d23));
  // Shell plates.
  cairo_set_line_width(cr, 1.4);
  SetRgb(cr, l.mark, 0.9);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    cairo_move_to(cr, s * 0.09 * std::cos(a), s * 0.07 * std::sin(a));
    cairo_line_to(cr, s * 0.25 * std::cos(a), s * 0.19 * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_scale(cr, s * 0.09, s * 0.07);
  // With six points, an inner radius of 0.86 lies almost on the edges of a hexagon (cos 30 degrees
  // is 0.866), so the star reads as a hexagonal plate. The turn of pi / 6 moves its tips to
  // multiples of 60 degrees, where the spokes above begin.
  Star(cr, 0, 0, 1, 0.86, 6, M_PI / 6);
  // Restored before the stroke because cairo applies the scale to the pen too, which would thicken
  // the line about tenfold and unevenly.
  cairo_restore(cr);
  cairo_stroke(cr);
  Gloss(cr, -s * 0.25, -s * 0.2, s * 0.5, s * 0.4, 0.3);
}

void Jelly(cairo_t* cr, const Look& l, double phase, double s) {
  // The bell pulses (wide and short, then narrow and long); tentacles trail and wave behind it.
  const double pulse = std::sin(phase);
  // Width and length pulse in opposite directions. At size 100 the bell's half-width goes from 24
  // down to 16 while bl goes from 17 up to 23.
  const double bw = s * (0.2 + 0.04 * pulse), bl = s * (0.2 - 0.03 * pulse);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 7; ++i) {
    // The roots are spaced by bw, so they gather and spread with the bell, which is painted later
    // and covers them.
    const double y0 = (i - 3) * bw * 0.26;
    cairo_move_to(cr, 0, y0);
    const double w = std::sin(phase + i) * s * 0.05;
    cairo_curve_to(cr, -s * 0.15, y0 + w, -s * 0.28, y0 - w, -s * 0.46, y0 + w * 1.5);
    cairo_set_line_width(cr, i % 2 ? 2 : 3.2);
    SetRgb(cr, i % 2 ? l.fin : l.belly, 0.85);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 0, -bw);
  cairo_curve_to(cr, bl * 0.9, -bw, bl * 1.3, -bw * 0.4, bl * 1.3, 0);
  cairo_curve_to(cr, bl * 1.3, bw * 0.4, bl * 0.9, bw, 0, bw);
  cairo_curve_to(cr, -bl * 0.15, bw * 0.5, -bl * 0.15, -bw * 0.5, 0, -bw);
  cairo_close_path(cr);
  UseGradient(cr, cairo_pattern_create_radial(bl * 0.8, -bw * 0.3, 1, bl * 0.5, 0, bw * 1.3),
              {{0, 1, 0.95, 0.98, 0.95}, {1, l.back.r, l.back.g, l.back.b, 0.9}});
  FillPreserveStroke(cr, 1.6, Darker(l.back, 0.4));
  for (int i = -1; i <= 1; ++i) {
    cairo_arc(cr, bl * 0.55, i * bw * 0.4, bw * 0.12, 0, 2 * M_PI);
    SetRgb(cr, l.fin, 0.8);
    cairo_fill(cr);
  }
}

// The span depends on the absolute sine, so it narrows twice per cycle: at 140 pixels each wing
// goes from about 59 to 48 and back. The wing tips also slide forward and back by a twentieth of
// the size.
void Ray(cairo_t* cr, const Look& l, double phase, double s) {
  // The wings' tips rise and fall: seen from above the span narrows as they lift.
  const double span = s * (0.42 - 0.08 * std::fabs(std::sin(phase))), tip = s * 0.05 * std::cos(phase);
  cairo_move_to(cr, -s * 0.2, 0);
  cairo_curve_to(cr, -s * 0.38, std::sin(phase) * s * 0.06, -s * 0.44, -std::sin(phase) * s * 0.06, -s * 0.5, 0);
  cairo_set_line_width(cr, 2.5);
  SetRgb(cr, l.fin);
  cairo_stroke(cr);
  cairo_move_to(cr, s * 0.28, 0);
  // The second wing repeats the first one's points in reverse order with y negated, which closes
  // the outline in one symmetric path. A change to one wing needs the same change in the other.
  cairo_curve_to(cr, s * 0.22, -span * 0.6, s * 0.05 + tip, -span, -s * 0.05 + tip, -span);
  cairo_curve_to(cr, -s * 0.05, -span * 0.5, -s * 0.15, -s * 0.08, -s * 0.22, 0);
  cairo_curve_to(cr, -s * 0.15, s * 0.08, -s * 0.05, span * 0.5, -s * 0.05 + tip, span);
  cairo_curve_to(cr, s * 0.05 + tip, span, s * 0.22, span * 0.6, s * 0.28, 0);
  cairo_close_path(cr);
  UseGradient(cr, cairo_pattern_create_radial(s * 0.05, 0, 2, 0, 0, span),
              {{0, 0.35, 0.45, 0.9}, {1, l.fin.r, l.fin.g, l.fin.b}});
  FillPreserveStroke(cr, 2, Darker(l.fin, 0.5));
  for (int side = -1; side <= 1; side += 2) {  // head horns and white shoulder marks
    cairo_move_to(cr, s * 0.26, side * s * 0.03);
    cairo_line_to(cr, s * 0.34, side * s * 0.07);
    cairo_line_to(cr, s * 0.24, side * s * 0.08);
    cairo_close_path(cr);
    SetRgb(cr, l.fin);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, s * 0.12, side * s * 0.1);
    cairo_scale(cr, s * 0.06, s * 0.03);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetRgb(cr, l.belly, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.22, side * s * 0.05, s * 0.015, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
}

void Crab(cairo_t* cr, const Look& l, double phase, double s) {
  // Legs step in alternating pairs; claws open and close.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 4; ++k) {
      // Neighbouring legs are a quarter cycle apart, and the two sides half a cycle, so a leg
      // swings forward while its opposite swings back. The swing is at most 0.25 radians.
      const double step = std::sin(phase + k * M_PI / 2 + (side > 0 ? M_PI : 0)) * 0.25;
      const double a = side * (1.9 + k * 0.28 + step);
      const double x0 = -s * 0.05 + k * s * 0.0, y0 = side * s * 0.12;
      // The knee: the upper part is 0.16 s long and set 0.6 radians off the lower part's angle, so
      // the bend stays the same while the whole leg swings.
      const double kx = x0 + s * 0.16 * std::cos(a - side * 0.6), ky = y0 + s * 0.16 * std::sin(a - side * 0.6);
      cairo_move_to(cr, x0 - k * s * 0.05 + s * 0.06, y0);
      cairo_line_to(cr, kx - k * s * 0.05 + s * 0.06, ky);
      cairo_line_to(cr, kx - k * s * 0.05 + s * 0.06 + s * 0.12 * std::cos(a), ky + s * 0.12 * std::sin(a));
      cairo_set_line_width(cr, s * 0.035);
      SetRgb(cr, Darker(l.back, 0.15));
      cairo_stroke(cr);
    }
  for (int side = -1; side <= 1; side += 2) {  // arms and pincers
    // Each jaw turns between 0.05 and 0.45 radians from the claw's axis, twice per cycle; as the
    // angle stays above 0, the jaws never cross.
    const double open = 0.25 + 0.2 * std::sin(phase * 2);
    const double cx = s * 0.3, cy = side * s * 0.2;
    cairo_move_to(cr, s * 0.1, side * s * 0.1);
    cairo_line_to(cr, cx - s * 0.06, cy);
    cairo_set_line_width(cr, s * 0.05);
    SetRgb(cr, l.back);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, side * -0.3);
    for (int jaw = -1; jaw <= 1; jaw += 2) {
      cairo_save(cr);
      cairo_rotate(cr, jaw * open);
      cairo_move_to(cr, -s * 0.06, 0);
      cairo_curve_to(cr, -s * 0.02, jaw * s * 0.07, s * 0.1, jaw * s * 0.06, s * 0.13, 0);
      cairo_curve_to(cr, s * 0.08, jaw * s * 0.02, 0, jaw * s * 0.01, -s * 0.06, 0);
      cairo_close_path(cr);
      cairo_restore(cr);
      // Set after the inner restore, so both jaws share one gradient in the claw's frame instead
      // of each tilting its own.
      VerticalGradient(cr, -s * 0.08, s * 0.08, l.belly, l.fin);
      FillPreserveStroke(cr, 1.4, Darker(l.fin, 0.5));
    }
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_scale(cr, s * 0.17, s * 0.22);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  UseGradient(cr, cairo_pattern_create_radial(s * 0.04, -s * 0.05, 2, 0, 0, s * 0.22),
              {{0, l.belly.r, l.belly.g, l.belly.b}, {1, l.fin.r * 0.8, l.fin.g * 0.8, l.fin.b * 0.8}});
  FillPreserveStroke(cr, 2, Darker(l.fin, 0.5));
  for (int i = 0; i < 5; ++i) {  // a gem-studded golden shell: the top prize of the sea
    cairo_arc(cr, -s * 0.05 + (i % 2) * s * 0.08, (i - 2) * s * 0.07, s * 0.022, 0, 2 * M_PI);
    SetRgb(cr, i == 2 ? Hex(0x74c0fc) : Hex(0xfff3bf));
    cairo_fill(cr);
  }
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, s * 0.15, side * s * 0.05);
    cairo_line_to(cr, s * 0.21, side * s * 0.06);
    cairo_set_line_width(cr, 2);
    SetRgb(cr, Darker(l.fin, 0.4));
    cairo_stroke(cr);
    cairo_arc(cr, s * 0.22, side * s * 0.06, s * 0.025, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x111111));
    cairo_fill(cr);
  }
  Gloss(cr, -s * 0.17, -s * 0.22, s * 0.34, s * 0.44, 0.3);
}

host::Pixels FishPicture(int kind, int frame, int frames) {
  const Look l = KindLook(kind);
  const int s = l.size;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  // frame counts from 0, and the product is already a double when it is divided, so frame 2 of 8
  // gives pi / 2. The last frame stops one step short of 2 pi, which would repeat frame 0.
  const double phase = 2 * M_PI * frame / frames;
  // Translating before rotating makes the turn go round the picture's centre. Local +x then points
  // down the picture and the back, local -y, to the right.
  cairo_translate(cr, s / 2.0, s / 2.0);
  cairo_rotate(cr, M_PI / 2);  // nose down the picture
  switch (l.body) {
    case Body::kFish: SideFish(cr, l, phase); break;
    case Body::kTurtle: Turtle(cr, l, phase, s); break;
    case Body::kJelly: Jelly(cr, l, phase, s); break;
    case Body::kRay: Ray(cr, l, phase, s); break;
    case Body::kCrab: Crab(cr, l, phase, s); break;
  }
  return c.Take();
}

}  // namespace

void AddFishArt(std::vector<SpriteDef>& out) {
  for (int kind = 1; kind <= FishData::kKinds; ++kind) {
    // The size comes from KindLook, where FishPicture also reads it, so entry and canvas agree.
    // Paths number the frames from 1 while the painter counts from 0.
    const int frames = FishData::Spr_Fish_cnt[kind - 1], s = KindLook(kind).size;
    for (int f = 0; f < frames; ++f)
      out.push_back({FishData::SpritePath(kind, f + 1), s, s, [kind, f, frames] { return FishPicture(kind, f, frames); }});
  }
}

}  // namespace art
