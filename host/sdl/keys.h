#pragma once
// The keys the game listens to on a desktop.

namespace host::sdl {

enum class Key { kSpace, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kA, kB, kS, kEscape, kM, kF11 };

}  // namespace host::sdl
