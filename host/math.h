#pragma once
// Small value types shared by the host and the game: positions in reference pixels
// (480 x 854 screen, origin bottom-left, y up), Euler angles in degrees, colours 0..1.

namespace host {

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

inline constexpr float kScreenWidth = 480.0f;   // reference pixels
inline constexpr float kScreenHeight = 854.0f;  // reference pixels

}  // namespace host
