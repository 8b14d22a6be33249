#pragma once
// SDL events into the game's input: the mouse is the touch (left button), the first
// finger down is the touch too; keys of interest become Key values.

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/math.h"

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
  bool minimised = false;      // minimised or hidden
  bool focused = true;         // until the window manager says otherwise
  bool resized = false;        // the window's size or display changed: fit the picture again
  bool textures_lost = false;  // the render device was reset
};

// Keys and pad buttons held right now, the left stick, and whether the player's last
// input came from a gamepad or the keyboard's arrows (the highlight shows) or a touch.
struct ControlState {
  std::bitset<kKeyCount> held;
  Vec2 stick;                  // -1 .. 1, y up
  bool highlight_input = false;
  bool stick_pushed[4] = {};   // up, down, left, right past half way
};

// Event coordinates are canvas pixels (SDL's logical size has already mapped window
// pixels onto the 480 x 854 canvas; fingers come normalised over it).
void ApplyEvent(const SDL_Event& event, Input& input, std::vector<Key>& keys, PointerState& pointer,
                WindowState& window, ControlState* controls = nullptr);
std::optional<Key> KeyFor(int32_t sdl_keycode);     // nullopt for keys the game ignores
std::optional<Key> PadKeyFor(int sdl_button);       // SDL_GameControllerButton; nullopt if ignored

}  // namespace host::sdl
