#pragma once
// What the table says back to the player beside its rules: a short caption when START or
// AUTO is pressed with nothing staked, a flash of the win meter and the stop lamps when a
// spin pays, the buttons that would do nothing drawn dimmed, and a strip of the last ten
// gamble results. It only shows; it never changes the table's state.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/math.h"
#include "host/object.h"

namespace host {
class Button;
class Image;
class Text;
}  // namespace host
namespace table {
struct TableView;
}
class PlayZeDiGame02;

class Cs_TableFeedback : public host::Component {
 public:
  static constexpr int kHistory = 10;
  static constexpr double kHintSeconds = 1.5;
  static constexpr double kFlashSeconds = 1.0;

  struct GambleResult {
    int32_t digit = 0;
    bool big() const { return digit >= 5; }
  };

  // ---- layout, set by the table's template
  PlayZeDiGame02* Js_Table = nullptr;
  host::Text* Txt_Hint = nullptr;             // the caption, on its own backing object
  host::Object* HintUI = nullptr;
  host::Image* Img_WinMeter = nullptr;        // the win meter's well, flashed with its digits
  std::vector<host::Image*> Lamp_Base;        // the ring's 24 symbol tiles, by lamp
  std::array<host::Image*, kHistory> Img_History{};  // newest first
  std::array<host::Text*, kHistory> Txt_History{};
  // Each button with the rule that says whether it would act now.
  struct Dimmable {
    host::ObjRef button;             // a handle, so a removed button is skipped
    host::Image* image = nullptr;    // its plate and its label, found once when it is listed
    host::Text* label = nullptr;
    bool (*accepts)(const table::TableView&) = nullptr;
  };
  void AddDimmable(host::Object& button, bool (*accepts)(const table::TableView&));
  std::vector<Dimmable> Buttons;

  // ---- state
  std::deque<GambleResult> History;           // newest first, at most kHistory, while the table is open

  void ShowStakeHint();                       // "Place a bet first" for 1.5 s
  bool HintShown() const;
  bool Flashing() const;

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void OnStateChange(const std::string& from, const std::string& to);
  void Flash();
  void EndFlash();
  void DimButtons();
  void ShowHistory();
  std::vector<int> StopLamps() const;
  double Now() const;

  std::string last_state_;
  double hint_until_ = -1;
  double flash_from_ = -1;
  host::Color meter_colour_{1, 1, 1, 1};
  host::Color digits_colour_{1, 1, 1, 1};
  host::Color tile_colour_{1, 1, 1, 1};
};
