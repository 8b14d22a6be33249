/*
 * Converts between the y-up world and the y-down canvas, and sizes the window. Place reduces an
 * object to a Placement, which LocalToCanvas then applies to points in the object's own frame.
 */
#include "host/sdl/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/object.h"

namespace host::sdl {

Vec2 ToCanvas(Vec2 reference) { return {reference.x, kScreenHeight - reference.y}; }
Vec2 ToReference(Vec2 canvas) { return {canvas.x, kScreenHeight - canvas.y}; }

Placement Place(const Object& object, Vec2 natural) {
  const Vec3 p = object.WorldPosition();
  const Vec2 s = object.WorldScale();
  // One non-zero side is enough for the object's own size to be used.
  const Vec2 rect = (object.size.x != 0 || object.size.y != 0) ? object.size : natural;
  Placement out;
  out.centre = ToCanvas({p.x, p.y});
  out.scale = {std::abs(s.x), std::abs(s.y)};
  out.size = {std::abs(rect.x) * out.scale.x, std::abs(rect.y) * out.scale.y};
  out.angle = -object.WorldRotationZ();  // the world turns counter-clockwise, SDL clockwise
  out.flip_x = s.x < 0;
  out.flip_y = s.y < 0;
  return out;
}

// Scales and mirrors first, then rotates, then flips y. With scale 1 and angle -90, local (10, 0)
// turns to (0, 10) and lands 10 pixels above the centre.
Vec2 LocalToCanvas(const Placement& placement, Vec2 local) {
  float x = local.x * placement.scale.x * (placement.flip_x ? -1.0f : 1.0f);
  float y = local.y * placement.scale.y * (placement.flip_y ? -1.0f : 1.0f);
  // World rotation is counter-clockwise in y-up space; placement.angle holds its negation.
  const float radians = -placement.angle * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const float rx = x * c - y * s, ry = x * s + y * c;
  return {placement.centre.x + rx, placement.centre.y - ry};
}

std::array<Vec2, 4> LocalRectToCanvas(const Placement& placement, float left, float bottom, float right, float top) {
  return {LocalToCanvas(placement, {left, bottom}), LocalToCanvas(placement, {left, top}),
          LocalToCanvas(placement, {right, top}), LocalToCanvas(placement, {right, bottom})};
}

// Height leads: 1920 x 1080 at 0.9 gives 546 x 972. When the width is too great it leads instead:
// 400 x 1000 at 1.0 gives 400 x 712.
Vec2 WindowSizeFor(Vec2 usable, float fraction) {
  float h = std::round(usable.y * fraction);
  float w = std::round(h * kScreenWidth / kScreenHeight);
  if (w > usable.x * fraction) {
    w = std::round(usable.x * fraction);
    h = std::round(w * kScreenHeight / kScreenWidth);
  }
  return {std::max(w, 1.0f), std::max(h, 1.0f)};
}

}  // namespace host::sdl
