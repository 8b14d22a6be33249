#pragma once
// The table's pay table panel: what each symbol pays, the multiplier choices, the train,
// bonus and gamble rules, and the machine's long-run return for a flat stake of 1 on every
// slot. The return is the exact figure of rules/spin_odds.h, walked a slice a frame from the
// table's first frame (more while the panel is open) and kept for the rest of the run.

#include <cstdint>
#include <memory>
#include <string>

#include "host/object.h"

namespace host {
class Text;
}
namespace zedi::math {
class MachineWalk;
}

class Cs_PayTable : public host::Component {
 public:
  // ---- layout, set by the template
  host::Object* PayTableUI = nullptr;  // the panel, hidden until "?" is pressed
  host::Text* Txt_Title = nullptr;
  host::Text* Txt_Symbols = nullptr;   // one line per symbol
  host::Text* Txt_Rules = nullptr;     // multipliers, train, bonus, gamble
  host::Text* Txt_Return = nullptr;
  host::Text* Txt_Close = nullptr;     // the close button's label

  // ---- tuning: draw sequences walked per frame
  uint64_t PathsPerFrame_Closed = 2000;   // about 0.2 ms a frame
  uint64_t PathsPerFrame_Open = 40000;    // about 4 ms a frame, while the player waits for it

  void BTN_PayTable();        // opens the panel, texts in the current language
  void BTN_PayTableClose();   // closes it
  bool ReturnReady() const;   // the return figure has been computed
  double FlatReturn() const;  // long-run win over stake for 1 on every slot; 0 until ready

  static void ResetStatics();  // drops the figure and any walk in progress

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void FillTexts();
  void ShowReturn();
  bool English() const;

  // One walk and its figure for the whole run: later table visits show it at once.
  static std::unique_ptr<zedi::math::MachineWalk> walk_;
};
