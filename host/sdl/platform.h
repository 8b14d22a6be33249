#pragma once
// What the program does differently in a browser: the frame loop, keeping the data folder
// and the one-player rule. On the desktop these are a plain loop and nothing to do.

#include <functional>
#include <optional>
#include <string>

#include "host/math.h"

namespace host::sdl {

// Calls `frame` once a display frame until it returns false. On the desktop a loop that
// returns then, never running more often than `rate()` frames a second (it sleeps out the
// rest of each frame); in a browser the page's animation frames, which the browser paces:
// it returns at once and keeps `frame` (and what it holds) for them, so nothing on the
// caller's stack may be used by it.
void RunFrames(std::function<bool()> frame, std::function<double()> rate);

// True when another page of the same site already runs the game on the data folder.
bool DataFolderHeldElsewhere();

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

}  // namespace host::sdl
