#pragma once
// The game keeps its state in static holders that live for the process. A fresh
// game (each test, each headless run) puts every one back to its start values.

namespace zedi {

void ResetGameStatics();

}  // namespace zedi
