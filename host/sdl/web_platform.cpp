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

struct PageState {
  std::function<void(bool)> visibility_changed;
  bool hidden = false;
  bool awake = false;
};

PageState& Page() {
  static PageState page;
  return page;
}

void OneFrame(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  const bool go_on = (*frame)();
  // The page's clock at the first picture, for the start-up figure; the splash gives way to it.
  EM_ASM({
    if (!Module.zediFirstFrame) {
      Module.zediFirstFrame = performance.now();
      if (Module.zediShown) Module.zediShown();
    }
  });
  if (!go_on) {
    emscripten_cancel_main_loop();
    // A page cannot close itself: it says the game is over instead.
    EM_ASM({ if (Module.zediEnded) Module.zediEnded(); });
  }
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

bool StoreOpensAfterFirstPicture() { return true; }

void MarkFirstStep() {
  EM_ASM({
    if (Module.zediFirstStep) return;
    Module.zediFirstStep = performance.now();
    performance.mark('zedi-first-step');
  });
}

void DataFolderCommitted() {
  EM_ASM({ if (Module.zediPersist) Module.zediPersist(); });
}

void ExposeToPage(PageProbe probe) { Probe() = std::move(probe); }

void OnPageVisibility(std::function<void(bool hidden)> changed) { Page().visibility_changed = std::move(changed); }

void KeepScreenAwake(bool on) {
  PageState& page = Page();
  if (on == page.awake) return;
  page.awake = on;
  EM_ASM({
    var on = $0 != 0;
    Module.zediAwakeWanted = on;
    if (!on) {
      if (Module.zediWakeLock) Module.zediWakeLock.release().catch(function () {});
      Module.zediWakeLock = null;
      return;
    }
    if (!navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      if (!Module.zediAwakeWanted) { lock.release(); return; }
      Module.zediWakeLock = lock;
      lock.addEventListener('release', function () { if (Module.zediWakeLock === lock) Module.zediWakeLock = null; });
    }).catch(function () {});
  }, on ? 1 : 0);
}

void Vibrate(int milliseconds) {
  EM_ASM({
    Module.zediVibrations = (Module.zediVibrations || 0) + 1;
    if (navigator.vibrate) navigator.vibrate($0);
  }, milliseconds);
}

}  // namespace host::sdl

// Called by the page on visibilitychange and pagehide: 1 hidden (or being left), 0 shown.
extern "C" EMSCRIPTEN_KEEPALIVE void zedi_page_visibility(int hidden) {
  host::sdl::PageState& page = host::sdl::Page();
  if ((hidden != 0) == page.hidden) return;
  page.hidden = hidden != 0;
  if (page.visibility_changed) page.visibility_changed(page.hidden);
  // The browser dropped the wake lock when the page was hidden: asked again on its return.
  if (!page.hidden && page.awake) {
    page.awake = false;
    host::sdl::KeepScreenAwake(true);
  }
}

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
