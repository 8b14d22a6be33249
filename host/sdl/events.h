#pragma once
// SDL events into the game's input: the mouse is the touch (left button), the first
// finger down is the touch too; keys of interest become Key values.

#include <cstdint>
#include <optional>
#include <vector>

#include "host/sdl/keys.h"

union SDL_Event;

namespace host {
class Input;
}

namespace host::sdl {

struct PointerState {
  bool mouse_down = false;
  bool finger_down = false;
  int64_t finger = 0;  // the finger that is the touch
};

struct WindowState {
  bool closed = false;
  bool minimised = false;
  bool textures_lost = false;  // the render device was reset
};

// Event coordinates are canvas pixels (SDL's logical size has already mapped window
// pixels onto the 480 x 854 canvas; fingers come normalised over it).
void ApplyEvent(const SDL_Event& event, Input& input, std::vector<Key>& keys, PointerState& pointer,
                WindowState& window);
std::optional<Key> KeyFor(int32_t sdl_keycode);  // nullopt for keys the game ignores

}  // namespace host::sdl
