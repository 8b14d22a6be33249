#pragma once
// Which renderer a window draws with. SDL prefers an accelerated one, but on a machine
// without a GPU its OpenGL renderer runs on a software GL, which costs several times the
// CPU and memory of SDL's own software renderer for the same picture. The decision is a
// pure function of what SDL and the GL driver report, so it can be tested as a table.

#include <string>
#include <string_view>

namespace host::sdl {

struct RendererChoice {
  bool software = false;  // make SDL's software renderer, not SDL's first accelerated one
  std::string why;        // the reason, for the log line that names the renderer made
};

// `gl_renderer`: the GL driver's GL_RENDERER string, "" when there is no GL or it is unknown;
// `asked`: a renderer was chosen explicitly (SDL_RENDER_DRIVER or SDL's hint), never overruled.
RendererChoice ChooseRenderer(std::string_view gl_renderer, bool asked);

// True when a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareGl(std::string_view gl_renderer);

}  // namespace host::sdl
