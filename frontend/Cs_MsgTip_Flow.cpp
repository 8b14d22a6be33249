// The two answers of the box that steer the play table.

#include "frontend/Cs_MsgTip.h"

#if __has_include("table/PlayZeDiGame02.h")
#include "table/PlayZeDiGame02.h"
#define ZEDI_MSGTIP_STEERS_TABLE 1
#endif

namespace {

void SteerTable([[maybe_unused]] const char* go) {
#ifdef ZEDI_MSGTIP_STEERS_TABLE
  PlayZeDiGame02::SetPlayFlow_A(go);
#endif
}

}  // namespace

void Cs_MsgTip::MyBTN_GO() {
  if (Go_Mode == kGoLobby) SteerTable("PA_GoLobby");
  CloseMsgTip();
}

void Cs_MsgTip::MyBTN_OK() {
  if (Go_Mode == kShowAD02) SteerTable("PA_Ads_cnt01");
  CloseMsgTip();
}
