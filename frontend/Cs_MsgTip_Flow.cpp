// The two answers of the box that steer the play table.

#include "frontend/Cs_MsgTip.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

void Cs_MsgTip::MyBTN_GO() {
  if (Go_Mode == kGoLobby) PlayZeDiGame02::SetPlayFlow_A(table::flow::kGoLobby);
  CloseMsgTip();
}

void Cs_MsgTip::MyBTN_OK() {
  if (Go_Mode == kShowAD02) PlayZeDiGame02::SetPlayFlow_A(table::flow::kAdsCnt01);
  CloseMsgTip();
}
