#pragma once
// The window's size as the display server has it, which can differ from SDL's idea: without
// a window manager a full-screen request is never carried out, yet SDL takes it as done.

#include <optional>

struct SDL_Window;

namespace host::sdl {

struct PixelSize {
  int width = 0, height = 0;
};

// nullopt where the server cannot be asked (not X11); then SDL's size is all there is.
std::optional<PixelSize> RealWindowSize(SDL_Window* window);

}  // namespace host::sdl
