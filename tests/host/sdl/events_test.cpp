/*
 * Feeds hand-made SDL events to the code that turns them into touches, keys, window state and
 * gamepad state. Apply passes each event on with the fixture's own state, which carries over from
 * one event to the next, so the order within a test matters: a move counts after a down, and a
 * finger stays the touch until its own up. One test goes through SDL's queue and PollEvents
 * instead, to cover the route a real click takes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/input.h"
#include "host/sdl/backend.h"
#include "host/sdl/events.h"

namespace {

using host::sdl::Key;

// SDL_Event is a union, so the position has to go into the member that matches the type: motion
// for moves, button for presses and releases. SDL_TOUCH_MOUSEID as which marks a mouse event that
// SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// Finger positions are fractions of the window with y growing downwards: (0.5, 0.25) is x = 240
// and a height of 854 * 0.75 = 640.5.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event KeyDown(SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class SdlEventsTest : public ::testing::Test {
 protected:
  // Leaves out the gamepad state, which is an optional last argument; the gamepad tests pass their
  // own.
  void Apply(const SDL_Event& e) { host::sdl::ApplyEvent(e, input_, keys_, pointer_, window_); }
  host::Input input_;
  std::vector<Key> keys_;
  host::sdl::PointerState pointer_;
  host::sdl::WindowState window_;
};

TEST_F(SdlEventsTest, PushedMouseClickArrivesInReferencePixelsWithYUp) {
  host::sdl::Backend backend({.headless = true, .audio = false});
  ASSERT_TRUE(backend.ok()) << backend.error();
  // 54 px below the top edge is a height of 854 - 54 = 800. The backend is made first because SDL
  // has to be running before events are pushed.
  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 54);
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  std::vector<Key> keys;
  EXPECT_TRUE(backend.PollEvents(input_, keys));
  EXPECT_TRUE(input_.DownPending());
  EXPECT_FLOAT_EQ(input_.DownPosition().x, 100);
  EXPECT_FLOAT_EQ(input_.DownPosition().y, 800);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(backend.PollEvents(input_, keys)) << "closing ends the loop";
}

TEST_F(SdlEventsTest, MouseMovesOnlyWhileHeldAndTheUpEndsTheTouch) {
  Apply(Mouse(SDL_MOUSEMOTION, 10, 10));
  EXPECT_FLOAT_EQ(input_.TouchPosition().x, 0) << "hovering is no touch";
  Apply(Mouse(SDL_MOUSEBUTTONDOWN, 200, 400));
  Apply(Mouse(SDL_MOUSEMOTION, 210, 454));
  EXPECT_FLOAT_EQ(input_.TouchPosition().x, 210);
  EXPECT_FLOAT_EQ(input_.TouchPosition().y, 400);
  Apply(Mouse(SDL_MOUSEBUTTONUP, 220, 854));
  EXPECT_TRUE(input_.UpPending());
  EXPECT_FLOAT_EQ(input_.UpPosition().y, 0);
  Apply(Mouse(SDL_MOUSEMOTION, 30, 30));
  // The button is up again, so this move is hovering and the touch stays where it was released, at
  // 220.
  EXPECT_FLOAT_EQ(input_.TouchPosition().x, 220);
}

TEST_F(SdlEventsTest, FingerIsTheTouchAndItsMouseCopyIsDropped) {
  Apply(Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 9));
  // SDL can send a mouse event alongside a touch. If this one were taken, the down position would
  // jump to (5, 849).
  Apply(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
  EXPECT_FLOAT_EQ(input_.DownPosition().x, 240);
  EXPECT_FLOAT_EQ(input_.DownPosition().y, 854 * 0.75f);
  Apply(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 4));  // a second finger is ignored
  EXPECT_FLOAT_EQ(input_.DownPosition().x, 240);
  Apply(Finger(SDL_FINGERMOTION, 1.0f, 0.0f, 9));
  EXPECT_FLOAT_EQ(input_.TouchPosition().x, 480);
  EXPECT_FLOAT_EQ(input_.TouchPosition().y, 854);
  // Lifting the ignored second finger must not end the touch, which belongs to id 9.
  Apply(Finger(SDL_FINGERUP, 0.1f, 0.1f, 4));
  EXPECT_FALSE(input_.UpPending());
  Apply(Finger(SDL_FINGERUP, 1.0f, 1.0f, 9));
  EXPECT_TRUE(input_.UpPending());
  EXPECT_FLOAT_EQ(input_.UpPosition().y, 0);
}

TEST_F(SdlEventsTest, KeysOfTheGameAreReportedOncePerPress) {
  const std::pair<SDL_Keycode, Key> table[] = {
      {SDLK_SPACE, Key::kSpace}, {SDLK_1, Key::kDigit1}, {SDLK_KP_8, Key::kDigit8}, {SDLK_a, Key::kA},
      {SDLK_b, Key::kB},         {SDLK_s, Key::kS},      {SDLK_ESCAPE, Key::kEscape}, {SDLK_m, Key::kM},
      {SDLK_t, Key::kT},         {SDLK_F11, Key::kF11},
  };
  for (const auto& [code, key] : table) {
    keys_.clear();
    Apply(KeyDown(code));
    // The same key again, marked as auto-repeat, must add nothing to the list.
    Apply(KeyDown(code, true));
    ASSERT_EQ(keys_.size(), 1u) << code;
    EXPECT_EQ(keys_[0], key) << code;
  }
  keys_.clear();
  // Keys outside the table are dropped, even a digit next to those in use.
  Apply(KeyDown(SDLK_9));
  Apply(KeyDown(SDLK_q));
  EXPECT_TRUE(keys_.empty());
}

TEST_F(SdlEventsTest, WindowEventsTrackMinimisedAndClosed) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Apply(e);
  EXPECT_TRUE(window_.minimised);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  Apply(e);
  EXPECT_FALSE(window_.minimised);
  // Minimising and restoring must leave closed alone, since they do not end the program.
  EXPECT_FALSE(window_.closed);
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  Apply(e);
  EXPECT_TRUE(window_.closed);
}

SDL_Event Pad(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

TEST_F(SdlEventsTest, PadButtonsPressOnceAndAreHeldUntilReleased) {
  // One state serves the whole table, so each button is released before the next is tried.
  host::sdl::ControlState c;
  auto apply = [&](const SDL_Event& e) { host::sdl::ApplyEvent(e, input_, keys_, pointer_, window_, &c); };
  const std::pair<Uint8, Key> table[] = {
      {SDL_CONTROLLER_BUTTON_A, Key::kPadA},           {SDL_CONTROLLER_BUTTON_START, Key::kPadStart},
      {SDL_CONTROLLER_BUTTON_BACK, Key::kPadBack},     {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::kPadLeftShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::kPadUp},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::kPadRight},
  };
  for (const auto& [button, key] : table) {
    keys_.clear();
    apply(Pad(SDL_CONTROLLERBUTTONDOWN, button));
    apply(Pad(SDL_CONTROLLERBUTTONDOWN, button));  // no second press while held
    ASSERT_EQ(keys_.size(), 1u) << int(button);
    EXPECT_EQ(keys_[0], key);
    // held is indexed by the Key's own value, so a button's state is found through the key it maps
    // to, not through SDL's button number.
    EXPECT_TRUE(c.held[static_cast<size_t>(key)]);
    apply(Pad(SDL_CONTROLLERBUTTONUP, button));
    EXPECT_FALSE(c.held[static_cast<size_t>(key)]);
  }
  EXPECT_TRUE(c.highlight_input) << "a gamepad shows the highlight";
  // The highlight follows the latest kind of input: the buttons above turned it on and this click
  // turns it off.
  apply(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  EXPECT_FALSE(c.highlight_input) << "and a touch hides it";
}

TEST_F(SdlEventsTest, TheStickIsADpadPastHalfWayAndAnAimAlways) {
  host::sdl::ControlState c;
  auto apply = [&](const SDL_Event& e) { host::sdl::ApplyEvent(e, input_, keys_, pointer_, window_, &c); };
  apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 9000));  // a light push: aim only
  EXPECT_TRUE(keys_.empty());
  // The aim is the raw value over 32767, here about 0.27, and it is reported even though no key
  // was pressed.
  EXPECT_NEAR(c.stick.x, 9000 / 32767.0f, 1e-6);
  apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
  // The push counts from a higher level than the release, so a stick trembling near one level does
  // not repeat. 30000 presses, 14000 is not low enough to release, and 31000 therefore adds no
  // second press.
  apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 14000));  // between the thresholds: still pushed, no repeat
  apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 31000));
  ASSERT_EQ(keys_.size(), 1u);
  EXPECT_EQ(keys_[0], Key::kPadRight);
  apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
  EXPECT_EQ(keys_.size(), 2u) << "back to rest and out again is a second press";
  // The sign is turned over for the aim: -30000 becomes about +0.92, which is up in the game's
  // terms.
  apply(Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000));  // SDL's y grows downwards
  EXPECT_EQ(keys_.back(), Key::kPadUp);
  EXPECT_GT(c.stick.y, 0.9f);
}

}  // namespace
