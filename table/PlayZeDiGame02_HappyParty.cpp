// The happy party: a light runs along five lamps and stops on the drawn multiplier, the
// bonus round slides in, and at its exit the multiplied score is paid like a collected win.

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "bonus/PlayFishUI.h"
#include "host/env.h"
#include "host/log.h"
#include "host/random.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/DelayTime_Chk.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

#include "host/prefs.h"
#include "rules/CreditMath.h"

namespace flow = table::flow;

namespace {

// The party's own states (PlayFlow_B)
constexpr std::string_view kPbIni = "PB_Ini";
constexpr std::string_view kPbRunLight0 = "PB_RunLight_0";  // fast run
constexpr std::string_view kPbRunLight1 = "PB_RunLight_1";  // slow run to the drawn lamp
constexpr std::string_view kPbOk0 = "PB_OK_0";              // the chosen lamp blinks
constexpr std::string_view kPbOk = "PB_OK";                 // the bonus round opens

constexpr const char* kBonusRoundPath = "DodevIvuz/Prefabs/DodevIvuz_UI";
constexpr int kLights = 5;
constexpr int kBlinks = 20;
constexpr float kSlideFrom = -240, kSlideTo = 240, kSlideStep = 10;
constexpr host::Color kWhite{1, 1, 1, 1};
constexpr host::Color kGray{0.5f, 0.5f, 0.5f, 1};

bool IsWhite(const host::Image& light) {
  return light.color.r == kWhite.r && light.color.g == kWhite.g && light.color.b == kWhite.b;
}

void Colour(PlayZeDiGame02& t, int inx, host::Color c) {
  if (inx >= 0 && inx < kLights && t.happyLight[inx]) t.happyLight[inx]->color = c;
}

double Now(const PlayZeDiGame02& t) { return t.env().clock.Now(); }
bool Past(const PlayZeDiGame02& t, double delay) { return table::DelayTime_Chk(Now(t), t.NowTimer, delay); }

void LightStep(PlayZeDiGame02& t) {
  if (t.Js_AniOpen) t.Js_AniOpen->PlaySound_Eft(1);
  Colour(t, t.happyLight_inx, kGray);
  t.happyLight_inx = t.happyLight_inx + 1 >= kLights ? 0 : t.happyLight_inx + 1;
  Colour(t, t.happyLight_inx, kWhite);
}

// One function per party state.
void PartyIni(PlayZeDiGame02& t) {
  t.happyLight_inx = 0;
  t.PlayFlow_B = kPbRunLight0;
  for (int k = 0; k < kLights; ++k) Colour(t, k, k == 0 ? kWhite : kGray);
  t.p1 = t.env().random.Range(8, 14);
  t.NowTimer = Now(t);
  if (t.Js_AniOpen) t.Js_AniOpen->PlaySound_Eft(1);
}

void PartyFastRun(PlayZeDiGame02& t) {
  if (!Past(t, 0.1) || t.p1 < 1) return;
  LightStep(t);
  t.p1 -= 1;
  t.NowTimer = Now(t);
  if (t.p1 == 0) t.PlayFlow_B = kPbRunLight1;
}

void PartySlowRun(PlayZeDiGame02& t) {
  if (Past(t, 0.25)) {
    LightStep(t);
    t.NowTimer = Now(t);
  }
  if (t.happyLight_inx == t.Happy_Rate - 1) {
    t.p1 = kBlinks;
    t.PlayFlow_B = kPbOk0;
  }
}

void PartyBlink(PlayZeDiGame02& t) {
  if (!Past(t, 0.15)) return;
  t.NowTimer = Now(t);
  const int inx = t.happyLight_inx;
  if (inx >= 0 && inx < kLights && t.happyLight[inx])
    t.happyLight[inx]->color = IsWhite(*t.happyLight[inx]) ? kGray : kWhite;
  t.p1 -= 1;
  if (t.p1 == 0) t.PlayFlow_B = kPbOk;
}

void PartyOpenBonus(PlayZeDiGame02& t) {
  t.PlayFlow_B = "";
  host::Object* round = t.world().Instantiate(kBonusRoundPath);
  t.Fish_obj = round;
  t.Js_PlayFish = round ? round->Get<PlayFishUI>() : nullptr;
  if (!round) {
    // Without its screen the bonus could never end: pay nothing and go on.
    t.env().log.Warn(fmt::format("happy party: no bonus screen {}", kBonusRoundPath));
    PlayFishUI::WinScore = 0;
    PlayZeDiGame02::SetPlayFlow_A(flow::kDodevIvuzOk);
    return;
  }
  if (t.Js_PlayFish) t.Js_PlayFish->Happy_Rate = t.Happy_Rate;
  if (t.IsAutoPlay) {
    // A round played by no one ends at 0: auto-play hands it to the player, whose first touch starts it.
    t.SetAutoPlay(false);
    if (t.Js_PlayFish) t.Js_PlayFish->WaitTouch = true;
    t.env().log.Info("auto-play stopped: the bonus round waits for the player");
  }
  round->position.x = kSlideFrom;
  PlayZeDiGame02::SetPlayFlow_A(flow::kDodevIvuz);
}

using PartyStep = void (*)(PlayZeDiGame02&);

PartyStep PartyStepFor(std::string_view state) {
  struct Entry {
    std::string_view state;
    PartyStep step;
  };
  static constexpr Entry kSteps[] = {
      {kPbIni, &PartyIni},       {kPbRunLight0, &PartyFastRun}, {kPbRunLight1, &PartySlowRun},
      {kPbOk0, &PartyBlink},     {kPbOk, &PartyOpenBonus},
  };
  for (const Entry& e : kSteps)
    if (e.state == state) return e.step;
  return nullptr;
}

int32_t SaturatingMultiply(int32_t a, int32_t b) {
  const int64_t p = static_cast<int64_t>(a) * b;
  if (p > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (p < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(p);
}

}  // namespace

void PlayZeDiGame02::CheckIsDodevIvuz() {
  if (ZeDiData02::R_OnceMore != 1 && ZeDiData02::R_OnceMore != 2) {
    NoWinNext();
    return;
  }
  Happy_Rate = env().random.Range(1, 6);
  bonus_stored_ = -1;
  SetPlayFlow_A(flow::kDodevIvuz0);
  if (Js_AniOpen) Js_AniOpen->Play_Music();
  PlayFlow_B = kPbIni;
  if (HappyPartyUI) HappyPartyUI->SetActive(true);
}

void PlayZeDiGame02::ProcHappyParty() {
  if (PartyStep step = PartyStepFor(PlayFlow_B)) step(*this);
}

void PlayZeDiGame02::Flow_DodevIvuz() {
  host::Object* round = Fish_obj.get();
  if (round && round->position.x < kSlideTo) round->position.x += kSlideStep;
  StoreBonusAtTimeUp();
}

void PlayZeDiGame02::StoreBonusAtTimeUp() {
  // The round's last contacts came in the frame its time ran out; the table ticks first, so
  // by now the score is final.
  if (bonus_stored_ >= 0 || !Js_PlayFish || !Js_PlayFish->RoundOver()) return;
  bonus_stored_ = SaturatingMultiply(PlayFishUI::WinScore, Happy_Rate);
  if (bonus_stored_ < 1) return;
  env().prefs.SetInt("Korvisa_Credit", rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, bonus_stored_));
  env().prefs.Save();
  env().log.Info(fmt::format("bonus round over: {} (x{}) stored", bonus_stored_, Happy_Rate));
}

void PlayZeDiGame02::EndBonusRound() {
  host::Object* round = Fish_obj.get();
  if (!round && PlayFlow_B.empty()) return;
  // The summary is drawn on the table: a round left above it would hide it and pay later.
  if (round) world().Destroy(round);
  Fish_obj.reset();
  Js_PlayFish = nullptr;
  PlayFlow_B = "";
  if (HappyPartyUI) HappyPartyUI->SetActive(false);
  if (Js_AniOpen) Js_AniOpen->Close_Music();
}

void PlayZeDiGame02::Flow_DodevIvuz_OK() {
  if (HappyPartyUI) HappyPartyUI->SetActive(false);
  if (Img_HappWin) Img_HappWin->object().SetActive(true);
  PlayFishUI::WinScore = SaturatingMultiply(PlayFishUI::WinScore, Happy_Rate);
  if (Txt_HappyWin) Txt_HappyWin->text = fmt::format("+{} (x{})", PlayFishUI::WinScore, Happy_Rate);
  ZeDiData02::AllWinScore = PlayFishUI::WinScore;
  if (Txt_WinScore) Txt_WinScore->text = std::to_string(ZeDiData02::AllWinScore);
  if (Js_AniOpen) Js_AniOpen->Close_Music();
  Js_PlayFish = nullptr;  // the round destroyed itself with its exit
  if (ZeDiData02::AllWinScore >= 1) {
    // Stored when the round's time ran out; an exit pressed before the table saw that stores it now.
    if (bonus_stored_ != ZeDiData02::AllWinScore) {
      env().prefs.SetInt("Korvisa_Credit", rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, ZeDiData02::AllWinScore));
      env().prefs.Save();
    }
    bonus_stored_ = -1;
    Need_AddWinScore = ZeDiData02::AllWinScore;
    G_TotalWin += ZeDiData02::AllWinScore;
    SetPlayFlow_A(flow::kAddWinScore);
    PlayBetClip("Audio/add_coin", /*loop=*/true);
    PlayWinSound(ZeDiData02::AllWinScore);
    return;
  }
  if (Img_HappWin) Img_HappWin->object().SetActive(false);
  NoWinNext();
}
