#pragma once
// The keys and gamepad buttons the game listens to on a desktop. The left stick is
// reported as the D-pad directions once it is pushed past half way.

namespace host::sdl {

enum class Key {
  kSpace, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kA, kB, kS, kT, kEscape, kM, kF11,
  kUp, kDown, kLeft, kRight, kEnter,
  // Gamepad buttons (SDL's game controller layout)
  kPadA, kPadB, kPadX, kPadY, kPadBack, kPadStart, kPadLeftShoulder, kPadRightShoulder,
  kPadUp, kPadDown, kPadLeft, kPadRight,
};
inline constexpr int kKeyCount = static_cast<int>(Key::kPadRight) + 1;

inline constexpr bool IsPadKey(Key k) { return static_cast<int>(k) >= static_cast<int>(Key::kPadA); }

}  // namespace host::sdl
