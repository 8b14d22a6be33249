/*
 * Turns SDL events, one at a time, into key presses, pointer calls on the game's input and window
 * flags. ApplyEvent sorts them by type and hands window and stick events to helpers. What must
 * last from one event to the next (held keys, stick edges, which pointer is the touch) lives in
 * the caller's structs, so the same ones have to be passed each time. Presses are appended to the
 * key list, which is not cleared here.
 */
#include "host/sdl/events.h"

#include <SDL.h>

#include <cmath>

#include "host/input.h"
#include "host/sdl/geometry.h"

namespace host::sdl {
namespace {

Vec2 MousePoint(int x, int y) { return ToReference({static_cast<float>(x), static_cast<float>(y)}); }
// Finger positions run 0..1 over the canvas: (0.5, 0.25) is canvas (240, 213.5), which is (240,
// 640.5) in the y-up reference space.
Vec2 FingerPoint(const SDL_TouchFingerEvent& f) { return ToReference({f.x * kScreenWidth, f.y * kScreenHeight}); }

void ApplyWindowEvent(const SDL_WindowEvent& w, WindowState& window) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: window.closed = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: window.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // Coming back into view also asks for a new fit. The resized and closed flags are only raised
    // here; lowering them is left to the caller.
    case SDL_WINDOWEVENT_SHOWN: window.minimised = false; window.resized = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: window.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: window.focused = false; break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: window.resized = true; break;
    default: break;
  }
}

// The left stick as four edges: each direction is a press when pushed past half way and
// lets go under a third, so resting noise does not repeat it.
void ApplyStick(const SDL_ControllerAxisEvent& a, std::vector<Key>& keys, ControlState& c) {
  // SDL's range is -32768..32767, so a full push left or up comes out a hair below -1.
  const float v = a.value / 32767.0f;
  // Between the two thresholds nothing changes: 0.6 presses, 0.4 keeps the direction pushed, 0.6
  // again adds nothing, and only after 0.2 can it press again. These presses bypass the held set
  // that buttons use.
  auto edge = [&](int i, bool pushed, bool released, Key key) {
    if (!c.stick_pushed[i] && pushed) {
      c.stick_pushed[i] = true;
      keys.push_back(key);
    } else if (c.stick_pushed[i] && released) {
      c.stick_pushed[i] = false;
    }
  };
  if (a.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    // Both directions are checked on each event, so a jump from full left to full right releases
    // one and presses the other at once.
    c.stick.x = v;
    edge(2, v < -0.5f, v > -0.33f, Key::kPadLeft);
    edge(3, v > 0.5f, v < 0.33f, Key::kPadRight);
  } else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    c.stick.y = -v;  // SDL's y grows downwards
    // Tests the raw v, where up is negative, not the flipped value just stored.
    edge(0, v < -0.5f, v > -0.33f, Key::kPadUp);
    edge(1, v > 0.5f, v < 0.33f, Key::kPadDown);
  } else {
    // Other axes, such as the triggers, leave before they can turn the highlight on.
    return;
  }
  if (std::abs(v) > 0.5f) c.highlight_input = true;
}

// Keys that steer or confirm. Digits, letters, space and escape leave the highlight as it was.
bool MovesHighlight(Key k) {
  return IsPadKey(k) || k == Key::kUp || k == Key::kDown || k == Key::kLeft || k == Key::kRight || k == Key::kEnter;
}

}  // namespace

std::optional<Key> PadKeyFor(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::kPadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::kPadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::kPadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::kPadY;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::kPadBack;
    case SDL_CONTROLLER_BUTTON_START: return Key::kPadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::kPadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::kPadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::kPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::kPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::kPadRight;
    default: return std::nullopt;
  }
}

// Works on keycodes, which follow the keyboard layout, not on physical positions. A keypad digit
// and its top-row twin give the same Key and so share one held bit: pressing both counts once, and
// letting go of either clears it.
std::optional<Key> KeyFor(int32_t code) {
  switch (code) {
    case SDLK_SPACE: return Key::kSpace;
    case SDLK_1: case SDLK_KP_1: return Key::kDigit1;
    case SDLK_2: case SDLK_KP_2: return Key::kDigit2;
    case SDLK_3: case SDLK_KP_3: return Key::kDigit3;
    case SDLK_4: case SDLK_KP_4: return Key::kDigit4;
    case SDLK_5: case SDLK_KP_5: return Key::kDigit5;
    case SDLK_6: case SDLK_KP_6: return Key::kDigit6;
    case SDLK_7: case SDLK_KP_7: return Key::kDigit7;
    case SDLK_8: case SDLK_KP_8: return Key::kDigit8;
    case SDLK_a: return Key::kA;
    case SDLK_b: return Key::kB;
    case SDLK_s: return Key::kS;
    case SDLK_ESCAPE: return Key::kEscape;
    case SDLK_m: return Key::kM;
    case SDLK_t: return Key::kT;
    case SDLK_F11: return Key::kF11;
    case SDLK_UP: return Key::kUp;
    case SDLK_DOWN: return Key::kDown;
    case SDLK_LEFT: return Key::kLeft;
    case SDLK_RIGHT: return Key::kRight;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::kEnter;
    default: return std::nullopt;
  }
}

void ApplyEvent(const SDL_Event& e, Input& input, std::vector<Key>& keys, PointerState& pointer,
                WindowState& window, ControlState* controls) {
  // Stands in when the caller passes no controls. It is gone after this call, so held keys and
  // stick edges are then not remembered.
  ControlState unused;
  ControlState& c = controls ? *controls : unused;
  auto press = [&](Key k) {
    if (c.held[static_cast<size_t>(k)]) return;  // a held key presses once
    c.held.set(static_cast<size_t>(k));
    keys.push_back(k);
    if (MovesHighlight(k)) c.highlight_input = true;
  };
  // Releases only clear the held bit; the key list carries presses alone.
  auto lift = [&](Key k) { c.held.reset(static_cast<size_t>(k)); };
  switch (e.type) {
    case SDL_QUIT: window.closed = true; break;
    case SDL_WINDOWEVENT: ApplyWindowEvent(e.window, window); break;
    case SDL_RENDER_DEVICE_RESET: window.textures_lost = true; break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;  // a held key presses once
      if (auto key = KeyFor(e.key.keysym.sym)) press(*key);
      break;
    case SDL_KEYUP:
      if (auto key = KeyFor(e.key.keysym.sym)) lift(*key);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto key = PadKeyFor(e.cbutton.button)) press(*key);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (auto key = PadKeyFor(e.cbutton.button)) lift(*key);
      break;
    case SDL_CONTROLLERAXISMOTION: ApplyStick(e.caxis, keys, c); break;
    // Touch screens also send mouse events made from the finger (SDL_TOUCH_MOUSEID): the
    // finger events below carry that touch, so these copies are dropped.
    case SDL_MOUSEBUTTONDOWN:
      // While a finger is the touch, a mouse press is ignored, so the game sees a single pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointer.finger_down) break;
      pointer.mouse_down = true;
      c.highlight_input = false;  // a touch hides the highlight
      input.PointerDown(MousePoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Only a press that was accepted above can be released, which keeps PointerDown and
      // PointerUp in pairs.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointer.mouse_down) break;
      pointer.mouse_down = false;
      input.PointerUp(MousePoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Moves without the button down are hovering, which a touch does not have.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointer.mouse_down) break;
      input.PointerMove(MousePoint(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (pointer.finger_down || pointer.mouse_down) break;  // one touch at a time, as the game expects
      pointer.finger_down = true;
      // Remembered so that moves and lifts of other fingers can be told apart from this one's.
      pointer.finger = e.tfinger.fingerId;
      c.highlight_input = false;
      input.PointerDown(FingerPoint(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (pointer.finger_down && e.tfinger.fingerId == pointer.finger) input.PointerMove(FingerPoint(e.tfinger));
      break;
    case SDL_FINGERUP:
      // A second finger that lifts does not end the touch. If the first lifts while another stays
      // down, the touch ends, and the other takes over only with a new press.
      if (!pointer.finger_down || e.tfinger.fingerId != pointer.finger) break;
      pointer.finger_down = false;
      input.PointerUp(FingerPoint(e.tfinger));
      break;
    default: break;
  }
}

}  // namespace host::sdl
