#pragma once
// Scripts for headless runs: one command a line, '#' starts a comment.
//   wait SECONDS          run frames until that much game time has passed
//   frames N              run N frames
//   click NAME            tap a visible button (a hidden or covered one: nothing, said on stderr)
//   press NAME            touch down on a visible button and hold it
//   release NAME          lift the held button
//   touch X Y             touch down at a point (reference pixels, origin bottom-left)
//   untouch               lift the touch
//   screenshot FILE.png   draw the frame and write it
//   expect-state STATE    fail the run (exit 1) unless a flow is in that state
//   key NAME              tap a key through the key bindings (space, 1 .. 8, a, esc, up, enter ...)
//   pad BUTTON            tap a gamepad button (a, b, x, y, back, start, lb, rb, up, down, left, right)
//   key-hold NAME, pad-hold BUTTON      hold it down until
//   key-release NAME, pad-release BUTTON
//   stick X Y             the left stick from now on (-1 .. 1 each, y up)

#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/keys.h"

namespace zedi {

// Bounds for a run's length: past them a typo, not a plan (a billion frames is 190 days).
inline constexpr uint64_t kMaxFrames = 1'000'000'000;
inline constexpr double kMaxSeconds = 10'000'000;

struct ScriptCommand {
  enum Kind { kWait, kFrames, kClick, kPress, kRelease, kTouch, kUntouch, kScreenshot, kExpectState, kKey, kKeyUp, kStick } kind;
  std::string text;    // button name, file or state
  double number = 0;   // seconds or frames
  float x = 0, y = 0;  // touch point, or the stick
  host::sdl::Key key = host::sdl::Key::kSpace;  // key and pad commands
  bool hold = false;   // key-hold, pad-hold
  int line = 0;        // 1-based line in the file
};

struct Script {
  std::vector<ScriptCommand> commands;
};

// Parses the text of a script. On a malformed line returns false with a one-line error
// naming the file, the line number and what is wrong.
bool ParseScript(const std::string& text, const std::string& name, Script* script, std::string* error);
bool LoadScript(const std::string& file, Script* script, std::string* error);

}  // namespace zedi
