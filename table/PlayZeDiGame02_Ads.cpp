// Ads at the table: the spin mission, free chips, rewarded videos and the interstitial
// on leaving. For now the table offers no ads: it goes straight to play and straight out.

#include "host/env.h"
#include "host/log.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

namespace flow = table::flow;

void PlayZeDiGame02::Flow_Ini() { SetPlayFlow_A(flow::kPlay); }

void PlayZeDiGame02::Flow_Ads_cnt01() { SetPlayFlow_A(flow::kAdsCnt02); }

void PlayZeDiGame02::Flow_Ads_cnt02() { SetPlayFlow_A(flow::kPlay); }

void PlayZeDiGame02::Flow_GoLobby() {
  ShowOver_UI();
  SetPlayFlow_A(flow::kGoLobby01);  // no summary panel yet: nothing to wait for
}

void PlayZeDiGame02::Flow_GoLobby01() {
  if (ShowAds()) SetPlayFlow_A(flow::kExitGame);
  else LeaveTable();
}

void PlayZeDiGame02::Flow_ExitGame() { LeaveTable(); }

void PlayZeDiGame02::Ck_ADS_Cnt() {}

bool PlayZeDiGame02::ShowAds() { return false; }

void PlayZeDiGame02::Get_FreeChip_Tip() { env().log.Info("Get_FreeChip_Tip"); }

void PlayZeDiGame02::ShowOver_UI() {}

void PlayZeDiGame02::RewardChecks() {}
