#include "host/sdl/real_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if ZEDI_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace host::sdl {

std::optional<PixelSize> RealWindowSize(SDL_Window* window) {
#if ZEDI_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XWindowAttributes a;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return std::nullopt;
  return PixelSize{a.width, a.height};
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace host::sdl
