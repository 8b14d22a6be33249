#include "host/sdl/events.h"

#include <SDL.h>

#include "host/input.h"
#include "host/sdl/geometry.h"

namespace host::sdl {
namespace {

Vec2 MousePoint(int x, int y) { return ToReference({static_cast<float>(x), static_cast<float>(y)}); }
Vec2 FingerPoint(const SDL_TouchFingerEvent& f) { return ToReference({f.x * kScreenWidth, f.y * kScreenHeight}); }

void ApplyWindowEvent(const SDL_WindowEvent& w, WindowState& window) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: window.closed = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: window.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: window.minimised = false; break;
    default: break;
  }
}

}  // namespace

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
    case SDLK_F11: return Key::kF11;
    default: return std::nullopt;
  }
}

void ApplyEvent(const SDL_Event& e, Input& input, std::vector<Key>& keys, PointerState& pointer,
                WindowState& window) {
  switch (e.type) {
    case SDL_QUIT: window.closed = true; break;
    case SDL_WINDOWEVENT: ApplyWindowEvent(e.window, window); break;
    case SDL_RENDER_DEVICE_RESET: window.textures_lost = true; break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;  // a held key presses once
      if (auto key = KeyFor(e.key.keysym.sym)) keys.push_back(*key);
      break;
    // Touch screens also send mouse events made from the finger (SDL_TOUCH_MOUSEID): the
    // finger events below carry that touch, so these copies are dropped.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointer.finger_down) break;
      pointer.mouse_down = true;
      input.PointerDown(MousePoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointer.mouse_down) break;
      pointer.mouse_down = false;
      input.PointerUp(MousePoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pointer.mouse_down) break;
      input.PointerMove(MousePoint(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (pointer.finger_down || pointer.mouse_down) break;  // one touch at a time, as the game expects
      pointer.finger_down = true;
      pointer.finger = e.tfinger.fingerId;
      input.PointerDown(FingerPoint(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (pointer.finger_down && e.tfinger.fingerId == pointer.finger) input.PointerMove(FingerPoint(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (!pointer.finger_down || e.tfinger.fingerId != pointer.finger) break;
      pointer.finger_down = false;
      input.PointerUp(FingerPoint(e.tfinger));
      break;
    default: break;
  }
}

}  // namespace host::sdl
