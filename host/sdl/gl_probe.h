#pragma once
// Asks the display's GL driver for its name without loading it into this process.

#include <string>

namespace host::sdl {

// The GL_RENDERER string ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) UHD ..."),
// read by a forked child that opens its own connection to the display, makes a bare GL
// context on a hidden window and exits. "" when there is no GL, no display or no answer
// within two seconds. Call before SDL's video starts in this process: the child must not
// share its display connection.
std::string ProbeGlRenderer();

}  // namespace host::sdl
