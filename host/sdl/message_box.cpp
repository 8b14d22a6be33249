#include "host/sdl/message_box.h"

#include <SDL.h>

namespace host::sdl {

bool ShowErrorBox(const std::string& title, const std::string& line) {
#ifdef __EMSCRIPTEN__
  // A browser's box would be an alert that holds the page; the page shows the line itself.
  (void)title, (void)line;
  return false;
#else
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), nullptr) == 0;
#endif
}

}  // namespace host::sdl
