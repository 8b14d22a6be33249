/*
 * Turns keys and gamepad buttons into actions through one table, and derives the lookups, the key
 * names and the help text from it. BindingFor scans the table for a screen and key, and
 * BindingsHelp prints the same rows, so a new row reaches both without further code. The names
 * live in two separate arrays that serve both directions: parsing a typed name and building a
 * displayed one.
 */
#include "app/actions.h"

#include <fmt/format.h>

#include <cctype>
#include <utility>

namespace zedi {
namespace {

constexpr ActionScreen kAll = ActionScreen::kEverywhere;
constexpr ActionScreen kTable = ActionScreen::kTable;
constexpr ActionScreen kBonus = ActionScreen::kBonusRound;

// Names are stored in lower case and matched exactly by KeyNamed; KeyName makes the display form
// from them. A key absent from both name arrays is displayed as "?" and cannot be named in text.
const std::pair<Key, const char*> kKeyNames[] = {
    {Key::kSpace, "space"}, {Key::kDigit1, "1"}, {Key::kDigit2, "2"}, {Key::kDigit3, "3"}, {Key::kDigit4, "4"},
    {Key::kDigit5, "5"},    {Key::kDigit6, "6"}, {Key::kDigit7, "7"}, {Key::kDigit8, "8"}, {Key::kA, "a"},
    {Key::kB, "b"},         {Key::kS, "s"},      {Key::kT, "t"},      {Key::kEscape, "esc"}, {Key::kM, "m"},
    {Key::kF11, "f11"},
    {Key::kUp, "up"},       {Key::kDown, "down"}, {Key::kLeft, "left"}, {Key::kRight, "right"}, {Key::kEnter, "enter"},
};

// Kept apart from the keyboard names because "a", "b" and the four directions occur in both; in a
// merged array the first match would hide the other device's key.
const std::pair<Key, const char*> kPadNames[] = {
    {Key::kPadA, "a"},       {Key::kPadB, "b"},         {Key::kPadX, "x"},       {Key::kPadY, "y"},
    {Key::kPadBack, "back"}, {Key::kPadStart, "start"}, {Key::kPadLeftShoulder, "lb"}, {Key::kPadRightShoulder, "rb"},
    {Key::kPadUp, "up"},     {Key::kPadDown, "down"},   {Key::kPadLeft, "left"}, {Key::kPadRight, "right"},
};

const char* ScreenTitle(ActionScreen s) {
  switch (s) {
    case ActionScreen::kEverywhere: return "Everywhere (lobby, fish room, message boxes, table)";
    case ActionScreen::kTable: return "At the table";
    case ActionScreen::kBonusRound: return "In the bonus round";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

}  // namespace

const std::vector<Binding>& Bindings() {
  // Built once, on the first call, and constant afterwards, so the returned reference stays valid
  // for callers to keep. Row order matters: it is the order of the help text within a screen, and
  // the first of two rows with the same screen and key wins.
  static const std::vector<Binding> table = [] {
    std::vector<Binding> t = {
        {kAll, Key::kUp, Action::kMoveUp, 0, "move the highlight up"},
        {kAll, Key::kDown, Action::kMoveDown, 0, "move the highlight down"},
        {kAll, Key::kLeft, Action::kMoveLeft, 0, "move the highlight left"},
        {kAll, Key::kRight, Action::kMoveRight, 0, "move the highlight right"},
        {kAll, Key::kEnter, Action::kPress, 0, "press the highlighted button (hold: held touch)"},
        {kAll, Key::kPadUp, Action::kMoveUp, 0, "move the highlight up (D-pad or left stick)"},
        {kAll, Key::kPadDown, Action::kMoveDown, 0, "move the highlight down"},
        {kAll, Key::kPadLeft, Action::kMoveLeft, 0, "move the highlight left"},
        {kAll, Key::kPadRight, Action::kMoveRight, 0, "move the highlight right"},
        {kAll, Key::kPadA, Action::kPress, 0, "press the highlighted button (hold: held touch)"},
        {kAll, Key::kEscape, Action::kLeave, 0, "answer No, close a notice or an ad, or ask to leave"},
        {kAll, Key::kPadBack, Action::kLeave, 0, "answer No, close a notice or an ad, or ask to leave"},
        {kAll, Key::kM, Action::kSound, 0, "sound on or off"},
        {kAll, Key::kF11, Action::kFullscreen, 0, "full screen on or off"},
        {kTable, Key::kSpace, Action::kSpinOrCollect, 0, "start a spin, or collect a win"},
        {kTable, Key::kPadStart, Action::kSpinOrCollect, 0, "start a spin, or collect a win"},
        {kTable, Key::kA, Action::kBetAll, 0, "fill all bet slots (again: clear them)"},
        {kTable, Key::kB, Action::kBig, 0, "gamble the win on Big"},
        {kTable, Key::kS, Action::kSmall, 0, "gamble the win on Small"},
        {kTable, Key::kT, Action::kTurbo, 0, "turbo on or off"},
        {kTable, Key::kPadLeftShoulder, Action::kBig, 0, "gamble the win on Big"},
        {kTable, Key::kPadRightShoulder, Action::kSmall, 0, "gamble the win on Small"},
        {kBonus, Key::kPadA, Action::kFire, 0, "fire the cannon where the left stick aims (hold: auto-fire)"},
        {kBonus, Key::kEnter, Action::kFire, 0, "fire the cannon where the arrows aim (hold: auto-fire)"},
    };
    const Key digits[] = {Key::kDigit1, Key::kDigit2, Key::kDigit3, Key::kDigit4,
                          Key::kDigit5, Key::kDigit6, Key::kDigit7, Key::kDigit8};
    // The slot index is zero-based while the keys count from one: digit 1 carries arg 0 and digit
    // 8 carries arg 7.
    for (int i = 0; i < 8; ++i) t.push_back({kTable, digits[i], Action::kBetSlot, i, "add one to that bet slot"});
    return t;
  }();
  return table;
}

// Pad A shows the precedence: in the bonus round the general kPress row is met first and
// remembered, then the kFire row is found and returned. At the table no row of its own exists for
// pad A, so kPress is the result. A key bound only on another screen gives an empty result.
std::optional<Binding> BindingFor(ActionScreen screen, Key key) {
  std::optional<Binding> everywhere;
  for (const Binding& b : Bindings()) {
    if (b.key != key) continue;
    if (b.screen == screen) return b;
    // The scan cannot stop here, because a row for the asked screen may still follow; the general
    // rows stand first in the table.
    if (b.screen == ActionScreen::kEverywhere && !everywhere) everywhere = b;
  }
  return everywhere;
}

std::string KeyName(Key key) {
  for (const auto& [k, name] : kPadNames) {
    if (k != key) continue;
    std::string n = name;
    // Picks out the shoulder buttons, which need both letters in capitals. "up" also has two
    // letters but does not end in b, so it goes on to become "pad Up".
    if (n.size() == 2 && n[1] == 'b') return fmt::format("pad {}", n == "lb" ? "LB" : "RB");
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return "pad " + n;
  }
  for (const auto& [k, name] : kKeyNames) {
    if (k != key) continue;
    std::string n = name;
    if (n == "space") return "Space";
    if (n == "esc") return "Esc";
    if (n == "enter") return "Enter";
    if (n == "f11") return "F11";
    n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
  }
  return "?";
}

// Matching is exact and case-sensitive: "esc" is found, while the display form "Esc" is not.
std::optional<Key> KeyNamed(std::string_view name) {
  for (const auto& [k, n] : kKeyNames)
    if (name == n) return k;
  return std::nullopt;
}

std::optional<Key> PadButtonNamed(std::string_view name) {
  for (const auto& [k, n] : kPadNames)
    if (name == n) return k;
  return std::nullopt;
}

std::string BindingsHelp() {
  std::string out = "Keys and gamepad buttons (beside the mouse or touch):\n";
  for (ActionScreen screen : {kAll, kTable, kBonus}) {
    out += fmt::format("  {}:\n", ScreenTitle(screen));
    for (size_t i = 0; i < Bindings().size(); ++i) {
      const Binding& b = Bindings()[i];
      if (b.screen != screen) continue;
      if (b.action == Action::kBetSlot) {
        // The eight bet-slot rows share one description, so the row with arg 0 prints a single "1
        // .. 8" line and the other seven are skipped.
        if (b.arg == 0) out += fmt::format("    {:<14}{}\n", "1 .. 8", b.what);
        continue;
      }
      out += fmt::format("    {:<14}{}\n", KeyName(b.key), b.what);
    }
  }
  out += "  A highlight shows once the arrows, Enter or a gamepad are used; a touch hides it.\n";
  return out;
}

}  // namespace zedi
