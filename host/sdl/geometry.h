#pragma once
// Where an object lands on the 480 x 854 canvas. The world is y-up with its origin
// bottom-left; the canvas (and SDL) is y-down with its origin top-left.

#include <array>

#include "host/math.h"

namespace host {
class Object;
}

namespace host::sdl {

// An object's rect as drawn: centre and size in canvas pixels, the angle clockwise on
// screen (SDL's sense), and mirror flags from negative scales.
struct Placement {
  Vec2 centre;          // canvas pixels, y down
  Vec2 size;            // canvas pixels, never negative
  Vec2 scale{1, 1};     // |world scale|, for content laid out in reference pixels
  float angle = 0;      // degrees, clockwise on screen
  bool flip_x = false;  // negative world scale in x
  bool flip_y = false;
};

Vec2 ToCanvas(Vec2 reference);  // (x, 854 - y)
Vec2 ToReference(Vec2 canvas);  // (x, 854 - y)

// `natural` stands in for an object with no rect (a sprite's own size).
Placement Place(const Object& object, Vec2 natural = {});

// A point given in the object's local frame (reference pixels, y up, origin at the
// centre, before scale) to canvas pixels, through scale, rotation and the y flip.
Vec2 LocalToCanvas(const Placement& placement, Vec2 local);

// The four corners of a local y-up rect [left, right] x [bottom, top] on the canvas,
// in the order bottom-left, top-left, top-right, bottom-right (the text mesh's order).
std::array<Vec2, 4> LocalRectToCanvas(const Placement& placement, float left, float bottom, float right, float top);

// A window for a display's usable area: `fraction` of its height at the canvas's aspect,
// narrowed to fit its width when the display is wide but short of width.
Vec2 WindowSizeFor(Vec2 usable, float fraction);

}  // namespace host::sdl
