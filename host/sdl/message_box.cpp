#include "host/sdl/message_box.h"

#include <SDL.h>

namespace host::sdl {

bool ShowErrorBox(const std::string& title, const std::string& line) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), nullptr) == 0;
}

}  // namespace host::sdl
