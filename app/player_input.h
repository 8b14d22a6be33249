#pragma once
// Keys and gamepad buttons, through the action table, onto the game: the highlight that
// the arrows, the D-pad and the stick move over the visible buttons, pressing it as a
// touch at its centre, the table's shortcuts and the cannon's aim in the bonus round.
// The window loop and the headless script drive it alike.

#include <bitset>
#include <functional>

#include "app/actions.h"
#include "host/math.h"
#include "host/object.h"

namespace host {
class World;
class Input;
}  // namespace host

namespace zedi {

class PlayerInput {
 public:
  PlayerInput(host::World& world, host::Input& input) : world_(world), input_(input) {}

  void SetFullscreenToggle(std::function<void()> toggle) { toggle_fullscreen_ = std::move(toggle); }

  void KeyDown(Key key);  // a press of a key or pad button
  void KeyUp(Key key);    // its release (ends a held touch or auto-fire)
  void Touched();         // a touch or mouse press: the highlight hides
  // Once a frame before the world's: the stick's aim in the bonus round (-1 .. 1, y up).
  void Frame(double dt, host::Vec2 stick = {});

  const host::Object* Highlighted() const;  // shown and still a visible button; else nullptr
  bool HighlightShown() const { return shown_; }
  bool AimShown() const { return aim_shown_; }  // keys or the stick aimed since the last touch
  host::Vec2 Aim() const { return aim_; }

  ActionScreen Screen() const;  // which part of the table of bindings applies now

 private:
  host::Object* Current() const;  // the highlighted object while it is a visible button, shown or not
  void Do(const Binding& b, Key key);
  void Move(host::Vec2 direction);
  void PressHighlighted(Key key);
  bool PlainNotice() const;  // a message box with OK alone is open, and its OK only closes it
  void Fire(Key key);
  void Lift();
  void ShowAim();  // the round's aim marker at aim_ while aim_shown_, else hidden

  host::World& world_;
  host::Input& input_;
  std::function<void()> toggle_fullscreen_;
  host::ObjRef highlight_;
  host::ObjRef marker_;            // the round's aim marker once found
  bool shown_ = false;
  bool aim_shown_ = false;         // the bonus round's marker, shown and hidden like the highlight
  bool touching_ = false;          // a touch we made is down
  Key touch_key_ = Key::kPadA;     // the key holding it
  host::Vec2 touch_at_;
  host::Vec2 aim_{240, 600};       // where the cannon fires, reference pixels
};

}  // namespace zedi
