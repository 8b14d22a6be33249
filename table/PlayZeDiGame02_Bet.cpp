// The bet panel: eight slot stakes, the all-slots button, held-button repeats and the
// remembered stake that each spin start puts back before it charges.

#include <fmt/format.h>

#include <numeric>
#include <string>

#include "host/env.h"
#include "host/log.h"
#include "host/ui.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/Cs_AutoBet.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"
#include "table/TableAcceptance.h"

void PlayZeDiGame02::BTN_Bet_0() { Do_Btn_Bet(0); }
void PlayZeDiGame02::BTN_Bet_1() { Do_Btn_Bet(1); }
void PlayZeDiGame02::BTN_Bet_2() { Do_Btn_Bet(2); }
void PlayZeDiGame02::BTN_Bet_3() { Do_Btn_Bet(3); }
void PlayZeDiGame02::BTN_Bet_4() { Do_Btn_Bet(4); }
void PlayZeDiGame02::BTN_Bet_5() { Do_Btn_Bet(5); }
void PlayZeDiGame02::BTN_Bet_6() { Do_Btn_Bet(6); }
void PlayZeDiGame02::BTN_Bet_7() { Do_Btn_Bet(7); }

bool PlayZeDiGame02::BetAccepted() const { return table::BetAccepted(View()); }

// A press that BetAccepted refuses (wrong state, bonus pending or auto-play on) changes nothing.
// An accepted one also saves the stakes, so Back_MyBet later restores what was last chosen.
void PlayZeDiGame02::Do_Btn_Bet(int i) {
  if (i < 0 || i >= kSlots || !BetAccepted()) return;
  env().log.Info(fmt::format("BET:{}", i));
  const ZeDi_ServerData& s = ZeDiData02::ZeDiSData;
  // The limit is tested before the step is added, and a slot that has reached it wraps to 0. With
  // CO_BetMax 80, eight slots and CO_OneBet 5, a slot's limit is 10, so presses give 5, 10, 0.
  if (MyBet[i] < s.CO_BetMax / kSlots) MyBet[i] += s.CO_OneBet;
  else MyBet[i] = 0;
  ShowBet(i);
  PlayBetClip(fmt::format("Audio/Put{:02d}", i + 1));
  Save_MyBet();
  Get_TotalBet();
  if (Js_AniOpen) Js_AniOpen->Open_GoEnd();
}

void PlayZeDiGame02::BTN_BetAll() {
  if (!BetAccepted()) return;
  if (Js_AniOpen) Js_AniOpen->Open_GoEnd();
  const int32_t bet_max = ZeDiData02::ZeDiSData.CO_BetMax;
  const int32_t sum = std::accumulate(MyBet.begin(), MyBet.end(), 0);
  MyBet.fill(sum == bet_max ? 0 : bet_max / kSlots);  // a full table is cleared, any other filled
  for (int i = 0; i < kSlots; ++i) ShowBet(i);
  PlayBetClip("ZeDi/Audio/Put01");
  Save_MyBet();
  Get_TotalBet();
}

// Only a flag of exactly 1 counts as a press. It goes through Do_Btn_Bet, so a repeat obeys the
// same acceptance rule and limit as a click.
void PlayZeDiGame02::ProcBet() {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (Cs_AutoBet::Bet[slot] != 1) continue;
    Do_Btn_Bet(slot);
    Cs_AutoBet::Bet[slot] = 0;  // consumed even when the step was refused
  }
}

void PlayZeDiGame02::Get_TotalBet() {
  TotalBet = std::accumulate(MyBet.begin(), MyBet.end(), 0);
  if (Txt_TotalBet) Txt_TotalBet->text = std::to_string(TotalBet);
}

void PlayZeDiGame02::Save_MyBet() { MyBet_Bk = MyBet; }

void PlayZeDiGame02::Back_MyBet() {
  // While R_OnceMore is nonzero the stakes on the table stay as they are.
  if (ZeDiData02::R_OnceMore != 0) return;
  env().log.Info("自動轉回前下注值");
  MyBet = MyBet_Bk;
  for (int i = 0; i < kSlots; ++i) ShowBet(i);
}

void PlayZeDiGame02::ShowBet(int i) {
  host::Text* text = Txt_Bet[i];
  if (!text) return;
  const int32_t step = ZeDiData02::ZeDiSData.CO_OneBet;
  // The text counts steps, not points: a stake of 10 with a step of 5 shows "2". A step of 0 shows
  // the raw stake, which avoids dividing by zero.
  const int32_t shown = MyBet[i] <= 0 ? 0 : (step > 0 ? MyBet[i] / step : MyBet[i]);  // "0" for none
  text->text = std::to_string(shown);
}
