/*
 * Turns a key into a button name with a plain lookup, then clicks that button in the world. Only
 * Space depends on the table's state, which PressKeyButton reads from the table's static.
 */
#include "app/key_buttons.h"

#include "host/world.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

namespace zedi {

std::string_view ButtonForKey(host::sdl::Key key, std::string_view table_state) {
  using host::sdl::Key;
  switch (key) {
    // In any state but these two Space maps to "", so PressKeyButton returns false without trying
    // a click.
    case Key::kSpace:
      if (table_state == table::flow::kCompare) return "BTN_WinScore";
      if (table_state == table::flow::kPlay) return "BTN_Start";
      return "";
    case Key::kDigit1: return "BTN_Bet_0";
    case Key::kDigit2: return "BTN_Bet_1";
    case Key::kDigit3: return "BTN_Bet_2";
    case Key::kDigit4: return "BTN_Bet_3";
    case Key::kDigit5: return "BTN_Bet_4";
    case Key::kDigit6: return "BTN_Bet_5";
    case Key::kDigit7: return "BTN_Bet_6";
    case Key::kDigit8: return "BTN_Bet_7";
    case Key::kA: return "BTN_BetAll";
    case Key::kB: return "BTN_Big";
    case Key::kS: return "BTN_Small";
    case Key::kEscape: return "BTN_GameExit";
    case Key::kM: return "BTN_SetSound";
    case Key::kF11: return "";
  }
  // With no default label, a compiler's switch warning can point out a new Key that has no case.
  return "";
}

bool PressKeyButton(host::sdl::Key key, host::World& world) {
  const std::string_view button = ButtonForKey(key, PlayZeDiGame02::PlayFlow_A);
  return !button.empty() && world.Click(button);
}

}  // namespace zedi
