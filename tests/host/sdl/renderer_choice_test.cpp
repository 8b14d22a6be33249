// Which renderer a window gets: a GL on a rasteriser that runs on the CPU gives way to SDL's
// software renderer, unless a renderer was asked for.

#include "host/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

using host::sdl::ChooseRenderer;

TEST(RendererChoiceTest, ASoftwareGlGivesWayToTheSoftwareRenderer) {
  struct Case {
    const char* gl;
    bool asked;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", false, true},
      {"softpipe", false, true},
      {"Software Rasterizer", false, true},
      {"Mesa X11 SWRAST", false, true},                           // any case
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true, false},          // SDL_RENDER_DRIVER=opengl is kept
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false, false},  // LLVM alone is no sign
      {"", false, false},                                         // no GL, or no answer: SDL's choice stands
  };
  for (const Case& c : cases) {
    const auto choice = ChooseRenderer(c.gl, c.asked);
    EXPECT_EQ(choice.software, c.software) << c.gl << " / asked " << c.asked;
    EXPECT_FALSE(choice.why.empty());
    if (*c.gl && !c.asked) {
      EXPECT_NE(choice.why.find(c.gl), std::string::npos) << "the log line names the GL: " << choice.why;
    }
  }
}

}  // namespace
