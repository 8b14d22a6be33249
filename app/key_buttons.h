#pragma once
// The desktop keys as the buttons a player would press. A key that stands for two buttons
// picks by the table's state, not by which click happens to succeed: TAKE is always
// visible, so trying it first would keep Space from ever starting a spin.

#include <string_view>

#include "host/sdl/keys.h"

namespace host {
class World;
}

namespace zedi {

// The button `key` presses in `table_state`; "" when it presses none (F11 is the window's).
std::string_view ButtonForKey(host::sdl::Key key, std::string_view table_state);

// Clicks that button as a player would; false when there is none or it is not visible.
bool PressKeyButton(host::sdl::Key key, host::World& world);

}  // namespace zedi
