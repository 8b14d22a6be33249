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

#include <string>
#include <vector>

namespace zedi {

struct ScriptCommand {
  enum Kind { kWait, kFrames, kClick, kPress, kRelease, kTouch, kUntouch, kScreenshot, kExpectState } kind;
  std::string text;    // button name, file or state
  double number = 0;   // seconds or frames
  float x = 0, y = 0;  // touch point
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
