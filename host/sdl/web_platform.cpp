#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "host/sdl/platform.h"

namespace host::sdl {
namespace {

void OneFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  if (!(*frame)()) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrames(std::function<bool()> frame) {
  // The browser calls back once an animation frame; this call unwinds to the page and the
  // caller's stack stays as it is, so the loop's state outlives it.
  auto* kept = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(OneFrame, kept, 0, 1);
}

bool DataFolderHeldElsewhere() {
  // The page asks for the site's Web Lock before the program starts (web/pre.js).
  return EM_ASM_INT({ return Module.zediDataLockRefused ? 1 : 0; }) != 0;
}

void DataFolderCommitted() {
  EM_ASM({ if (Module.zediPersist) Module.zediPersist(); });
}

}  // namespace host::sdl
#endif
