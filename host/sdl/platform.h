#pragma once
// What the program does differently in a browser: the frame loop, keeping the data folder,
// the one-player rule, a hidden page and a phone's screen and buzzer. On the desktop these
// are a plain loop and nothing to do.

#include <functional>
#include <optional>
#include <string>

#include "host/math.h"

namespace host {
class PictureKeep;
struct Pixels;
}

namespace host::sdl {

// Calls `frame` once a display frame until it returns false. On the desktop a loop that
// returns then, never running more often than `rate()` frames a second (it sleeps out the
// rest of each frame); in a browser the page's animation frames, which the browser paces:
// it returns at once and keeps `frame` (and what it holds) for them, so nothing on the
// caller's stack may be used by it.
void RunFrames(std::function<bool()> frame, std::function<double()> rate);

// True when another page of the same site already runs the game on the data folder.
bool DataFolderHeldElsewhere();

// True where the loading screen goes on view before the store opens. In a browser, opening
// the store for the first time is a large share of a phone's start; the loading screen reads
// it at its first step, not before. A desktop window is put back where the player left it,
// which the store keeps, so there the store opens first.
bool StoreOpensAfterFirstPicture();
// The page's clock when the first screen took its first step (after the store opened).
void MarkFirstStep();

// Called after every commit of the store: in a browser the data folder lives in memory and
// its lasting copy (IndexedDB) is brought up to date. The desktop's file is already on disk.
void DataFolderCommitted();

// What the page may ask of a running game (its browser test taps real buttons with it):
// a visible button's centre in reference pixels (origin bottom-left), and one JSON line on
// the game's state, as a headless run ends with.
struct PageProbe {
  std::function<std::optional<Vec2>(const std::string& name)> button;
  std::function<std::string()> summary;
};
void ExposeToPage(PageProbe probe);  // the desktop has no page: nothing

// In a browser `changed(true)` runs at once when the page is hidden or left (a phone's tab
// may be swiped away or frozen without another frame), `changed(false)` when it is shown
// again; each only on a change. The desktop's window says so through its own events.
void OnPageVisibility(std::function<void(bool hidden)> changed);

// The screen kept awake (a phone's Wake Lock) while `on`; asked again when the page comes
// back, as the browser drops it on hiding.
void KeepScreenAwake(bool on);

// Painted pictures kept for the next start: in a browser its cache storage, named after the
// program's build (the page reads it back before the start); the desktop paints every run
// (nullptr).
host::PictureKeep* PagePictureKeep();
#ifdef __EMSCRIPTEN__
// A kept picture's name in the page's cache storage (and its file in the program's /pictures).
std::string PagePictureName(const std::string& key);
// A picture in the form the page keeps it (width, height, then the ARGB words); false when
// the file could not be written whole.
bool WritePagePicture(const std::string& file, const host::Pixels& pixels);
#endif

// A short buzz of the phone, where it has one.
void Vibrate(int milliseconds);

}  // namespace host::sdl
