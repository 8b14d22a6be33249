#include "table/PlayZeDiGame02.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/sound/sound_paths.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/audio.h"
#include "host/env.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "rules/CreditMath.h"
#include "table/DelayTime_Chk.h"
#include "table/Cs_TableFeedback.h"
#include "table/PlayFlowStates.h"
#include "table/TableAcceptance.h"

namespace flow = table::flow;

namespace {

constexpr const char* kCreditKey = "Korvisa_Credit";
constexpr const char* kAdsCntKey = "Ads_cnt";
constexpr const char* kTrainKey = "TrainLight_Cnt";

void SetText(host::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

// ---- class-wide state

void PlayZeDiGame02::SetPlayFlow_A(std::string_view go) {
  if (flow_log_) flow_log_->Info(fmt::format("{}-->{}", PlayFlow_A, go));
  if (go == flow::kGoLobby) LeftFrom = PlayFlow_A;
  PlayFlow_A = go;
}

void PlayZeDiGame02::ResetStatics() {
  PlayFlow_A = flow::kInit;
  LeftFrom.clear();
  TotalBet = 0;
  flow_log_ = nullptr;
}

PlayZeDiGame02::Step PlayZeDiGame02::StepFor(std::string_view state) {
  struct Entry {
    std::string_view state;
    Step step;
  };
  // States without a row ("PA_Init", "PA_Ads_cnt", "PA_WaitShowAds", unknown names) wait.
  static constexpr Entry kSteps[] = {
      {flow::kIni, &PlayZeDiGame02::Flow_Ini},
      {flow::kPlay, &PlayZeDiGame02::Flow_Play},
      {flow::kRunLight, &PlayZeDiGame02::Flow_RunLight},
      {flow::kCompare, &PlayZeDiGame02::Flow_Compare},
      {flow::kCompare1, &PlayZeDiGame02::Compare_Light_Show},
      {flow::kCompare2, &PlayZeDiGame02::Flow_Compare_2},
      {flow::kCompareOk, &PlayZeDiGame02::Flow_Compare_OK},
      {flow::kCompareOk1, &PlayZeDiGame02::Flow_Compare_OK1},
      {flow::kAddWinScore, &PlayZeDiGame02::Flow_AddWinScore},
      {flow::kAutoPlayDelay, &PlayZeDiGame02::Flow_AutoPlayDelay},
      {flow::kDodevIvuz0, &PlayZeDiGame02::ProcHappyParty},
      {flow::kDodevIvuz, &PlayZeDiGame02::Flow_DodevIvuz},
      {flow::kDodevIvuzOk, &PlayZeDiGame02::Flow_DodevIvuz_OK},
      {flow::kAdsCnt01, &PlayZeDiGame02::Flow_Ads_cnt01},
      {flow::kAdsCnt02, &PlayZeDiGame02::Flow_Ads_cnt02},
      {flow::kGoLobby, &PlayZeDiGame02::Flow_GoLobby},
      {flow::kGoLobby01, &PlayZeDiGame02::Flow_GoLobby01},
      {flow::kExitGame, &PlayZeDiGame02::Flow_ExitGame},
  };
  for (const Entry& e : kSteps)
    if (e.state == state) return e.step;
  return nullptr;
}

// ---- set-up

void PlayZeDiGame02::OnCreate() {
  flow_log_ = &env().log;
  // The total is class-wide: a stale one from the last table would let auto-play start
  // with no bet, and an auto-play with no bet refuses every bet button. Set here, not at
  // the first frame, as a button may come first.
  TotalBet = 0;
  // Machine side: the fish room beside the table, then records, settings, credit, train counter.
  ZeDiData02::FishRoom = world().Instantiate("Prefabs/FishRoomUI");
  ZeDiData02::SetUpTable(env().random, env().prefs);

  Ads_cnt = Ads_NeedCnt;
  if (env().prefs.HasKey(kAdsCntKey)) {
    Ads_cnt = env().prefs.GetInt(kAdsCntKey, Ads_NeedCnt);
    env().log.Info(fmt::format("Ads_cnt:{}", Ads_cnt));
  } else {
    env().prefs.SetInt(kAdsCntKey, Ads_cnt);
    env().prefs.Save();
  }
  Sound_Bet = &object().Add<host::AudioSource>();
  Sound_Bet->linear_rolloff = true;
  Sound_Win = &object().Add<host::AudioSource>();
  Js_AniOpen = object().Get<Ani_ZeDiOpen02>();  // also looked up at the first frame, as a button may come first
}

void PlayZeDiGame02::OnStart() {
  for (host::Text* t : Txt_Bet) SetText(t, "0");
  Js_AniOpen = object().Get<Ani_ZeDiOpen02>();
  if (Js_AniOpen) Js_AniOpen->OpenFlow_PB = "PB_Init";
  PlayFlow_A = flow::kIni;
  SetAutoPlay(false);
  ZeDiData02::R_OnceMore = 0;
  ShowCredit();
  SetText(Txt_WinScore, "0");
  SetText(Txt_TotalBet, "0");
  if (Light_Big) Light_Big->enabled = false;
  if (Light_Small) Light_Small->enabled = false;
  G_TotalBet = 0;
  G_TotalWin = 0;
  // The switch is class-wide: a table opened with the sound off starts silent.
  ApplySound();
  IsTurbo = env().prefs.GetInt(kTurboKey, 0) != 0;
  ApplyTurbo();
}

// ---- the frame

void PlayZeDiGame02::Tick() {
  if (sound_off_shown_ != GsData::IsSoundOff) ApplySound();  // switched where the table's button was not
  GuardSaves();
  ProcRun();
  ProcBet();
}

void PlayZeDiGame02::ProcRun() {
  if (Step step = StepFor(PlayFlow_A)) (this->*step)();
  RewardChecks();
}

// ---- spin start and the states of a spin

bool PlayZeDiGame02::GoPlay() {
  if (Js_AniOpen) Js_AniOpen->Open_GoEnd();
  Back_MyBet();
  Get_TotalBet();
  if (TotalBet < 1) {
    ZeDiData02::R_OnceMore = 0;
    Back_MyBet();
    return true;
  }
  int32_t& credit = ZeDiData02::MyZeDiMa.Credit;
  if (credit < TotalBet) {
    Get_FreeChip_Tip();
    return false;
  }
  G_TotalBet += TotalBet;
  credit -= TotalBet;  // saved only when the ring has stopped
  ShowCredit();
  spin_open_ = true;
  spin_stake_ = TotalBet;
  train_before_ = ZeDiData02::TrainLight_Cnt;

  const int opening = env().random.Range(0, 10);
  if (Js_AniOpen) {
    if (opening >= 7) Js_AniOpen->Start_RunLight(0);
    else if (opening >= 3) Js_AniOpen->Start_RunLight01(0);
    else Js_AniOpen->Start_RunLight02(0);
  }
  SetPlayFlow_A(flow::kRunLight);
  ZeDiData02::GetSoloGameResult(env().random, TotalBet);
  ZeDiData02::GetWinScore(MyBet);
  return true;
}

void PlayZeDiGame02::Flow_Play() {
  if (PayTableOpen()) return;  // auto-play waits behind the pay table
  if (IsAutoPlay && !GoPlay()) SetAutoPlay(false);
}

void PlayZeDiGame02::Flow_RunLight() {
  if (!Js_AniOpen || Js_AniOpen->OpenFlow_PB != "PB_RunLight_OK") return;
  ZeDiData02::AllWinScore = ZeDiData02::R_WinScore;
  // The spin is decided here: its stake, its win and the train counter its draw moved are
  // one commit, so closing the game during a gamble or count loses nothing, and a spin
  // closed before this point moves nothing at all.
  spin_open_ = false;
  env().prefs.SetInt(kCreditKey, rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, ZeDiData02::AllWinScore));
  env().prefs.SetInt(kTrainKey, ZeDiData02::TrainLight_Cnt);
  env().prefs.Save();
  SetText(Txt_WinScore, std::to_string(ZeDiData02::AllWinScore));
  if (ZeDiData02::AllWinScore < 1) {
    CheckIsDodevIvuz();
    return;
  }
  SetPlayFlow_A(flow::kCompare);
  NowTimer = Now();
  Js_AniOpen->Play_Music();
  PlayWinSound(ZeDiData02::AllWinScore);
}

void PlayZeDiGame02::Flow_Compare() {
  if (IsAutoPlay && !PayTableOpen() && table::DelayTime_Chk(Now(), NowTimer, Wait(1.5))) Collect();
}

void PlayZeDiGame02::Collect() {
  Need_AddWinScore = ZeDiData02::AllWinScore;
  G_TotalWin += ZeDiData02::AllWinScore;
  if (Js_AniOpen) Js_AniOpen->Close_Music();
  SetPlayFlow_A(flow::kAddWinScore);
  if (Need_AddWinScore >= 1) PlayBetClip("Audio/add_coin", /*loop=*/true);  // until the count ends
}

void PlayZeDiGame02::Flow_AddWinScore() {
  bool done = DoAddWinScore();
  if (!done && IsTurbo) done = DoAddWinScore();  // turbo counts two frames' shares a frame
  if (!done) return;
  if (Sound_Bet) Sound_Bet->Stop();
  NowTimer = Now();
  if (Img_HappWin) Img_HappWin->object().SetActive(false);
  SetPlayFlow_A(IsAutoPlay ? flow::kAutoPlayDelay : flow::kIni);
}

void PlayZeDiGame02::Flow_AutoPlayDelay() {
  if (table::DelayTime_Chk(Now(), NowTimer, Wait(1.0))) SetPlayFlow_A(flow::kIni);
}

void PlayZeDiGame02::NoWinNext() {
  NowTimer = Now();
  if (IsAutoPlay) {
    SetPlayFlow_A(flow::kAutoPlayDelay);
    Ck_ADS_Cnt();
  } else {
    SetPlayFlow_A(flow::kIni);
  }
}

// ---- counting a win into the credit

void PlayZeDiGame02::MoveToCredit(int32_t amount) {
  Need_AddWinScore -= amount;
  ZeDiData02::MyZeDiMa.Credit = rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, amount);
}

bool PlayZeDiGame02::DoAddWinScore() {
  WinToPointCount1 += 1;
  const int32_t c = WinToPointCount1;
  // One point a frame at first, then whole hundreds, then ever larger amounts while they remain.
  if (c > 50 && Need_AddWinScore > 100) MoveToCredit(100);
  if (c > 100 && Need_AddWinScore > 1000) {
    MoveToCredit(1000);
    if (Need_AddWinScore > 10000) MoveToCredit(10000);
    if (Need_AddWinScore > 100000) MoveToCredit(100000);
  }
  if (Need_AddWinScore > 0) MoveToCredit(1);
  ShowCredit();
  SetText(Txt_WinScore, std::to_string(Need_AddWinScore));
  if (Need_AddWinScore >= 1) return false;
  WinToPointCount1 = 0;
  return true;
}

// ---- table buttons

table::TableView PlayZeDiGame02::View() const {
  return {PlayFlow_A, TotalBet, IsAutoPlay, ZeDiData02::AllWinScore, ZeDiData02::R_OnceMore, SavesFailing()};
}

void PlayZeDiGame02::BTN_Start() {
  if (table::NeedsStakeHint(View()) && Js_Feedback) Js_Feedback->ShowStakeHint();
  if (table::StartAccepted(View())) GoPlay();
}

bool PlayZeDiGame02::SavesFailing() const { return env().prefs.Failing() != host::Prefs::SaveFault::kNone; }

// Winnings that cannot be stored must not pile up: auto-play stops while saves fail (Start
// and AUTO are refused and dimmed through their acceptance rules).
void PlayZeDiGame02::GuardSaves() {
  if (!SavesFailing() || !IsAutoPlay) return;
  SetAutoPlay(false);
  env().log.Info("auto-play stopped: progress is not being saved");
}

void PlayZeDiGame02::BTN_WinScore() {
  if (table::CollectAccepted(View())) Collect();
}

void PlayZeDiGame02::BTN_AutoPlay() {
  if (table::NeedsStakeHint(View()) && Js_Feedback) Js_Feedback->ShowStakeHint();
  if (!table::AutoPlayAccepted(View())) return;
  SetAutoPlay(!IsAutoPlay);
}

void PlayZeDiGame02::SetAutoPlay(bool on) {
  IsAutoPlay = on;
  if (MyBtn_AutoIng) MyBtn_AutoIng->object().SetActive(on);
  if (MyBtn_Auto) MyBtn_Auto->object().SetActive(!on);
}

void PlayZeDiGame02::BTN_SetSound() {
  GsData::IsSoundOff = !GsData::IsSoundOff;
  ApplySound();
}

void PlayZeDiGame02::ApplySound() {
  const bool off = GsData::IsSoundOff;
  sound_off_shown_ = off;
  if (MyBtn_SetSound)
    if (auto* image = MyBtn_SetSound->object().Get<host::Image>()) image->sprite = Spt_Sound[off ? 1 : 0];
  const float volume = off ? 0.0f : 1.0f;
  if (Sound_Bet) Sound_Bet->SetVolume(volume);
  if (Sound_Win) Sound_Win->SetVolume(volume);
  if (Js_AniOpen) {
    if (Js_AniOpen->Sound_Eft) Js_AniOpen->Sound_Eft->SetVolume(volume);
    if (Js_AniOpen->Sound_Music) Js_AniOpen->Sound_Music->SetVolume(volume);
  }
}

void PlayZeDiGame02::BTN_Turbo() {
  IsTurbo = !IsTurbo;
  env().prefs.SetInt(kTurboKey, IsTurbo ? 1 : 0);
  env().prefs.Save();
  ApplyTurbo();
}

void PlayZeDiGame02::ApplyTurbo() {
  if (MyBtn_Turbo)
    if (auto* image = MyBtn_Turbo->object().Get<host::Image>()) image->sprite = Spt_Turbo[IsTurbo ? 1 : 0];
  if (Js_AniOpen) Js_AniOpen->SetSpeed(IsTurbo ? 2 : 1);
}

bool PlayZeDiGame02::PayTableOpen() const { return PayTableUI && PayTableUI->ActiveInHierarchy(); }

void PlayZeDiGame02::BTN_GameExit() {
  if (Tip) Tip->SetActive(true);
  if (Js_Tip) ShowTip(*Js_Tip, tip_messages::TableLeave());
}

// ---- leaving

void PlayZeDiGame02::CallOffSpin() {
  if (!spin_open_) return;
  spin_open_ = false;
  ZeDiData02::TrainLight_Cnt = train_before_;
  // The file never saw the spin; both keys are written again as one commit, so the refund
  // is on record. The stake stays out of the table's credit: the table is closing, and the
  // lobby reads the store.
  env().prefs.SetInt(kCreditKey, rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, spin_stake_));
  env().prefs.SetInt(kTrainKey, train_before_);
  env().prefs.Save();
  env().log.Info(fmt::format("spin called off: stake {} back, train counter {}", spin_stake_, train_before_));
}

void PlayZeDiGame02::StoreOnClose() {
  // What leaving would store now: a running ring gives its stake back; everything else was
  // stored when it was decided. The play itself is left as it is: a browser page that was
  // only hidden comes back to the same spin, which is then decided at its stop as ever.
  if (spin_open_) {
    env().prefs.SetInt(kCreditKey, rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, spin_stake_));
    env().prefs.SetInt(kTrainKey, train_before_);
    env().log.Info(fmt::format("closing with the ring running: stake {} back, train counter {}", spin_stake_, train_before_));
  }
  env().prefs.Save();
}

void PlayZeDiGame02::LeaveTable() {
  world().OpenScreen("Prefabs/GameMenu");
  // The fish room, a bonus round and all the round made belong to this screen and go with it.
  world().Close(&object());
}

// ---- small helpers

void PlayZeDiGame02::PlayBetClip(std::string_view path, bool loop) {
  if (!Sound_Bet) return;
  Sound_Bet->clip = env().resources.Clip(path);
  Sound_Bet->loop = loop;
  Sound_Bet->Play();
}

void PlayZeDiGame02::PlayWinSound(int32_t win) {
  if (!Sound_Win || win < 1) return;
  // Against the whole stake: under twice it back is a small win, six times or more a big one.
  const double times = static_cast<double>(win) / std::max<int32_t>(1, TotalBet);
  Sound_Win->clip = env().resources.Clip(sound::kWinTier[times >= 6 ? 2 : times >= 2 ? 1 : 0]);
  Sound_Win->loop = false;
  Sound_Win->Play();
}

void PlayZeDiGame02::ShowCredit() { SetText(Txt_Credit, std::to_string(ZeDiData02::MyZeDiMa.Credit)); }

double PlayZeDiGame02::Now() const { return env().clock.Now(); }

double PlayZeDiGame02::Wait(double seconds) const { return IsTurbo ? seconds / 2 : seconds; }
