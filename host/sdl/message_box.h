#pragma once
// A one-line error in a message box, for a start that fails in a window: a game started
// from an icon has no terminal where stderr could be read.

#include <string>

namespace host::sdl {

// Shows `line` in a modal SDL message box titled `title`. Works before SDL is set up; does
// nothing (returns false) where no display can show one, and in a browser.
bool ShowErrorBox(const std::string& title, const std::string& line);

}  // namespace host::sdl
