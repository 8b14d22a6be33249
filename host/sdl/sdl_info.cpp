#include "host/sdl/sdl_info.h"

#include <SDL.h>
#include <fmt/format.h>

namespace host::sdl {

std::string VersionText() {
  SDL_version v;
  SDL_GetVersion(&v);
  return fmt::format("SDL {}.{}.{}", v.major, v.minor, v.patch);
}

}  // namespace host::sdl
