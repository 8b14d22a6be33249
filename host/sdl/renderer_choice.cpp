#include "host/sdl/renderer_choice.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace host::sdl {

bool IsSoftwareGl(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

RendererChoice ChooseRenderer(std::string_view gl_renderer, bool asked) {
  if (asked) return {false, "asked for by SDL_RENDER_DRIVER"};
  if (gl_renderer.empty()) return {false, "SDL's first accelerated one (no GL driver name to judge by)"};
  if (IsSoftwareGl(gl_renderer))
    return {true, fmt::format("the GL is {}, a software rasteriser, which costs more CPU and memory than "
                              "SDL's software renderer",
                              gl_renderer)};
  return {false, fmt::format("SDL's first accelerated one (GL: {})", gl_renderer)};
}

}  // namespace host::sdl
