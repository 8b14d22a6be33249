#ifndef __EMSCRIPTEN__
#include "host/sdl/platform.h"

namespace host::sdl {

void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

bool DataFolderHeldElsewhere() { return false; }  // the store's own file lock answers this

void DataFolderCommitted() {}

void ExposeToPage(PageProbe) {}

}  // namespace host::sdl
#endif
