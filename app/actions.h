#pragma once
// What the keys and gamepad buttons do: one table of input -> action for each screen.
// The window loop, the script's `key` and `pad` commands and --help all read it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl/keys.h"

namespace zedi {

using host::sdl::Key;

enum class ActionScreen { kEverywhere, kTable, kBonusRound };

enum class Action {
  kSpinOrCollect,   // the table's state decides: start a spin, or collect the win
  kBetSlot,         // add one to slot `arg` (0 .. 7)
  kBetAll,
  kBig,
  kSmall,
  kLeave,           // ask to leave the screen
  kSound,
  kTurbo,
  kFullscreen,
  kMoveUp, kMoveDown, kMoveLeft, kMoveRight,  // the highlight
  kPress,           // press the highlighted button (held: held touch)
  kFire,            // bonus round: fire the cannon at the aim (held: auto-fire)
};

struct Binding {
  ActionScreen screen;
  Key key;
  Action action;
  int arg = 0;
  const char* what;  // for --help
};

const std::vector<Binding>& Bindings();

// The binding for `key` on `screen`: that screen's own first, then one for everywhere.
std::optional<Binding> BindingFor(ActionScreen screen, Key key);

std::string KeyName(Key key);                            // "Space", "F11", "pad A" ...
std::optional<Key> KeyNamed(std::string_view name);      // keyboard: "space", "1", "esc", "up", "enter" ...
std::optional<Key> PadButtonNamed(std::string_view name);  // "a", "b", "start", "back", "lb", "rb", "up" ...

std::string BindingsHelp();  // the table, grouped by screen, for --help and the README

}  // namespace zedi
