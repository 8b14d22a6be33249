#pragma once
// Runs the game for the program: in a window, or headless for scripts and screenshots.

#include "app/options.h"

namespace zedi {

// The whole program after the command line: returns its exit code
// (0 done, 1 a failed expect-state, 2 bad input or an unusable data folder).
int Run(const Options& options);

}  // namespace zedi
