#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string>

#include "host/sdl/platform.h"

namespace host::sdl {
namespace {

PageProbe& Probe() {
  static PageProbe probe;
  return probe;
}

void OneFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  const bool go_on = (*frame)();
  // The page's clock at the first picture, for the start-up figure.
  EM_ASM({ if (!Module.zediFirstFrame) Module.zediFirstFrame = performance.now(); });
  if (!go_on) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrames(std::function<bool()> frame, std::function<double()>) {
  // The browser calls back once an animation frame. No simulated infinite loop: with C++
  // exceptions on, its unwinding would give the caller's stack back while frames still use it.
  auto* kept = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(OneFrame, kept, 0, 0);
}

bool DataFolderHeldElsewhere() {
  // The page asks for the site's Web Lock before the program starts (web/pre.js).
  return EM_ASM_INT({ return Module.zediDataLockRefused ? 1 : 0; }) != 0;
}

void DataFolderCommitted() {
  EM_ASM({ if (Module.zediPersist) Module.zediPersist(); });
}

void ExposeToPage(PageProbe probe) { Probe() = std::move(probe); }

}  // namespace host::sdl

// Called by the page: "x y" of a visible button's centre, or "" when none is visible.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zedi_probe_button(const char* name) {
  static std::string answer;
  const auto& probe = host::sdl::Probe();
  const auto at = probe.button ? probe.button(name) : std::nullopt;
  answer = at ? std::to_string(at->x) + " " + std::to_string(at->y) : "";
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* zedi_probe_summary() {
  static std::string answer;
  const auto& probe = host::sdl::Probe();
  answer = probe.summary ? probe.summary() : "";
  return answer.c_str();
}
#endif
