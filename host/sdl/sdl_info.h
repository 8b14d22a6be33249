#pragma once
// What the SDL backend runs on, for --version.

#include <string>

namespace host::sdl {

std::string VersionText();  // "SDL 2.26.5"

}  // namespace host::sdl
