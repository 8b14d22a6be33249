#pragma once
// The table's pay table panel: what each symbol pays, the multiplier choices, the train,
// bonus and gamble rules, and the machine's long-run return for a flat stake of 1 on every
// slot. The return is the exact figure of rules/folded_odds.h, computed once on the table's
// first frame (a few milliseconds) and kept for the rest of the run. If one of its checks
// fails, one log line says why and the panel says the figure is unavailable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/object.h"

namespace host {
class Text;
}

class Cs_PayTable : public host::Component {
 public:
  // ---- layout, set by the template
  host::Object* PayTableUI = nullptr;  // the panel, hidden until "?" is pressed
  host::Text* Txt_Title = nullptr;
  // One row per symbol, its columns separate texts at fixed places so they line up
  // whatever the font's widths.
  struct SymbolRow {
    host::Text* number = nullptr;
    host::Text* pays = nullptr;
    host::Text* lamps = nullptr;
  };
  std::vector<SymbolRow> Txt_SymbolRows;
  host::Text* Txt_Rules = nullptr;     // multipliers, train, bonus, gamble
  host::Text* Txt_Return = nullptr;
  host::Text* Txt_Close = nullptr;     // the close button's label

  void BTN_PayTable();        // opens the panel, texts in the current language
  void BTN_PayTableClose();   // closes it
  bool ReturnReady() const;   // the return figure has been computed (false if it failed)
  double FlatReturn() const;  // long-run win over stake for 1 on every slot; 0 unless ready

  static void ResetStatics();  // drops the figure

 protected:
  void OnStart() override;

 private:
  void FillTexts();
  void ShowReturn();
  bool English() const;

  // One figure for the whole run: later table visits show it at once. Empty until the
  // first table has started, and empty after a failed check (tried once a run).
  static inline bool computed_ = false;
  static inline std::optional<double> flat_return_;
};
