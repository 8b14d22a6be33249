// The Big/Small gamble, table side: the two buttons and the light show of the result,
// which the rules have already drawn when the button was pressed.

#include <string>

#include "host/audio.h"
#include "host/env.h"
#include "host/prefs.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/time.h"
#include "host/ui.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "rules/CreditMath.h"
#include "table/DelayTime_Chk.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"
#include "table/TableAcceptance.h"

namespace flow = table::flow;

namespace {

constexpr double kFastToggle = 8;   // hundredths of a second between fast toggles
constexpr double kSlowToggle = 60;  // and between slow ones

void ShowDigit(host::Text* text, int digit) {
  if (text) text->text = std::to_string(digit);
}

}  // namespace

void PlayZeDiGame02::BTN_Big() { StartCompare(1); }

void PlayZeDiGame02::BTN_Small() { StartCompare(2); }

void PlayZeDiGame02::StartCompare(int32_t bigSmall) {
  if (!table::GambleAccepted(View())) return;
  SetPlayFlow_A(flow::kCompare1);
  meter_before_gamble = ZeDiData02::AllWinScore;  // what the store keeps until the result shows
  ZeDiData02::MyCompare_sw = 0;
  ZeDiData02::MyCompare = bigSmall;
  ZeDiData02::Run_Compare1 = 12;
  ZeDiData02::Start_Compare_sw = ZeDiData02::Light_Compare_sw;
  if (Js_AniOpen) Js_AniOpen->Close_Music();
  ZeDiData02::GetSoloCompare(env().random, bigSmall);
}

void PlayZeDiGame02::ShowCompareLights() {
  if (Light_Big) Light_Big->enabled = ZeDiData02::Light_Compare_sw;
  if (Light_Small) Light_Small->enabled = !ZeDiData02::Light_Compare_sw;
}

void PlayZeDiGame02::Compare_Light_Show() {
  if (Compare_cnt < kFastToggle) {
    Compare_cnt += env().clock.Delta() * 100 * (IsTurbo ? 2 : 1);
    return;
  }
  Compare_cnt = 0;
  ZeDiData02::Light_Compare_sw = !ZeDiData02::Light_Compare_sw;
  ShowCompareLights();
  ZeDiData02::Run_Compare1 -= 1;
  ShowDigit(Txt_BigSmall, env().random.Range(0, 10));
  if (Js_AniOpen) Js_AniOpen->PlaySound_Eft(1);
  if (ZeDiData02::Run_Compare1 <= 0) SetPlayFlow_A(flow::kCompare2);
}

void PlayZeDiGame02::Flow_Compare_2() {
  if (ZeDiData02::MyCompare_sw == 0) {  // no result yet: another fast phase
    ZeDiData02::Run_Compare1 = 12;
    SetPlayFlow_A(flow::kCompare1);
  }
  Compare_Light_Show2();
}

void PlayZeDiGame02::Compare_Light_Show2() {
  if (Compare_cnt < kSlowToggle) {
    Compare_cnt += env().clock.Delta() * 100 * (IsTurbo ? 2 : 1);
    return;
  }
  Compare_cnt = 0;
  ShowDigit(Txt_BigSmall, env().random.Range(0, 10));
  ZeDiData02::Light_Compare_sw = !ZeDiData02::Light_Compare_sw;
  ShowCompareLights();
  ZeDiData02::Run_Compare2 -= 1;
  if (ZeDiData02::Run_Compare2 > 0) {
    if (Js_AniOpen) Js_AniOpen->PlaySound_Eft(1);
    return;
  }
  SetPlayFlow_A(flow::kCompareOk);
  if (Js_AniOpen) Js_AniOpen->PlaySound_Eft(2);
  ShowDigit(Txt_BigSmall, ZeDiData02::Compare_Num);
}

void PlayZeDiGame02::Flow_Compare_OK() {
  // The result is stored at once: leaving the table now must neither lose a won gamble
  // nor keep the points of a lost one.
  env().prefs.SetInt("Korvisa_Credit", rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, ZeDiData02::AllWinScore));
  env().prefs.Save();
  if (Txt_WinScore) Txt_WinScore->text = std::to_string(ZeDiData02::AllWinScore);
  if (ZeDiData02::AllWinScore < 1) {
    PlayBetClip("Audio/Stop");
    SetPlayFlow_A(flow::kIni);  // a lost gamble goes straight on, also under auto-play
    return;
  }
  PlayBetClip("Audio/HaveWin1");
  SetPlayFlow_A(flow::kCompareOk1);
  NowTimer = env().clock.Now();
  if (ZeDiData02::Compare_Lv <= 9) ZeDiData02::Compare_Lv += 1;
}

void PlayZeDiGame02::Flow_Compare_OK1() {
  if (table::DelayTime_Chk(env().clock.Now(), NowTimer, Wait(1.5))) SetPlayFlow_A(flow::kCompare);
}
