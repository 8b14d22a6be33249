#pragma once
// When the table's buttons act: one small pure function per button, of the table's state.
// Each handler asks its function before it acts, and the buttons are drawn dimmed from the
// same answers, so what a button looks like and what it does cannot disagree.

#include <cstdint>
#include <string_view>

#include "rules/CreditMath.h"
#include "table/PlayFlowStates.h"

namespace table {

// What the buttons' rules read of the table.
struct TableView {
  std::string_view state;    // PlayFlow_A
  int32_t total_bet = 0;     // TotalBet
  bool auto_play = false;    // IsAutoPlay
  int32_t win_meter = 0;     // ZeDiData02::AllWinScore
  int32_t once_more = 0;     // ZeDiData02::R_OnceMore: a bonus is pending
  bool saves_failing = false;  // the store cannot save: nothing new may be won
};

inline bool StartAccepted(const TableView& t) {
  return t.state == flow::kPlay && t.total_bet >= 1 && !t.saves_failing;
}
inline bool CollectAccepted(const TableView& t) { return t.state == flow::kCompare; }
// A meter that could not be doubled within 32 bits may only be collected.
inline bool GambleAccepted(const TableView& t) { return t.state == flow::kCompare && t.win_meter <= rules::kGambleMeterMax; }
// Switching auto-play on needs a stake and a store that saves; switching it off needs
// nothing, or a table whose total was lost could never stop.
inline bool AutoPlayAccepted(const TableView& t) { return t.auto_play || (t.total_bet != 0 && !t.saves_failing); }
inline bool BetAccepted(const TableView& t) { return t.state == flow::kPlay && t.once_more <= 0 && !t.auto_play; }
// START or AUTO pressed at the table's idle with nothing staked: worth a hint, not a change.
inline bool NeedsStakeHint(const TableView& t) { return t.state == flow::kPlay && t.total_bet < 1 && !t.auto_play; }

}  // namespace table
