#pragma once
// What the program does differently in a browser: the frame loop, keeping the data folder
// and the one-player rule. On the desktop these are a plain loop and nothing to do.

#include <functional>

namespace host::sdl {

// Calls `frame` once a display frame until it returns false. On the desktop a loop that
// returns then; in a browser the page's animation frames, and it never returns (the caller's
// locals stay alive for the frames).
void RunFrames(std::function<bool()> frame);

// True when another page of the same site already runs the game on the data folder.
bool DataFolderHeldElsewhere();

// Called after every commit of the store: in a browser the data folder lives in memory and
// its lasting copy (IndexedDB) is brought up to date. The desktop's file is already on disk.
void DataFolderCommitted();

}  // namespace host::sdl
