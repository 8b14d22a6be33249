#ifndef __EMSCRIPTEN__
#include "host/sdl/platform.h"

#include <chrono>

#include "host/sdl/frame_pacer.h"

namespace host::sdl {

void RunFrames(std::function<bool()> frame, std::function<double()> rate) {
  FramePacer pacer;
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  while (frame()) {
    pacer.SetRate(rate());
    FramePacer::Sleep(pacer.AfterFrame(seconds()));
  }
}

bool DataFolderHeldElsewhere() { return false; }  // the store's own file lock answers this

bool StoreOpensAfterFirstPicture() { return false; }

void MarkFirstStep() {}

void DataFolderCommitted() {}

void ExposeToPage(PageProbe) {}

void OnPageVisibility(std::function<void(bool)>) {}

void KeepScreenAwake(bool) {}  // the window's never-sleep switch serves the desktop

void Vibrate(int) {}

host::PictureKeep* PagePictureKeep() { return nullptr; }

}  // namespace host::sdl
#endif
