#include "table/Cs_OverShow.h"

#include "host/ui.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

void Cs_OverShow::Set_Show(int64_t bet, int64_t win, const std::string& mode) {
  if (Txt_Bet) Txt_Bet->text = std::to_string(bet);
  if (Txt_win) Txt_win->text = std::to_string(win);
  GoMode = mode;
}

void Cs_OverShow::Fun_Btn_Next() {
  // The panel stays up: it goes with the table's screen on the way to the lobby.
  if (GoMode == kGoLobby) PlayZeDiGame02::SetPlayFlow_A(table::flow::kGoLobby01);
}
