// Ads at the table: the spin mission, free chips, rewarded videos and the interstitial
// on leaving. The table meets the ad controllers only through their flags and through
// network B's controller.

#include <algorithm>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "ads/VideoAdsInfo.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/env.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/time.h"
#include "host/ui.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "rules/CreditMath.h"
#include "table/Cs_OverShow.h"
#include "table/DelayTime_Chk.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

#include <limits>

namespace flow = table::flow;

namespace {

constexpr const char* kCreditKey = "Korvisa_Credit";
constexpr const char* kAdsCntKey = "Ads_cnt";
constexpr int32_t kMissionReward = 1000;
constexpr int32_t kVideoReward = 3000;
constexpr double kWaitCoverSeconds = 1.5;
// An interstitial that never reports its end (a network that goes quiet) must not keep the
// player at the table; a failed show reports itself and ends the wait at once.
constexpr double kExitWaitLimit = 30;

// Network B's controller exists once the first screen's ad object has started.
bool BInterstitialReady() { return Ads::MyVideoADS && Ads::MyVideoADS->IsReadyShow(); }
bool BVideoReady() { return Ads::MyVideoADS && Ads::MyVideoADS->IsReady(); }
bool AInterstitialReady() { return AdmobInfo::IsAdInterstitial == "Yes"; }

void ShowAdsCnt(const PlayZeDiGame02& t) {
  if (t.Txt_AdsCnt) t.Txt_AdsCnt->text = (GsData::LanguageMode == 0 ? "廣告：" : "Ads: ") + std::to_string(t.Ads_cnt);
}

void StoreAdsCnt(PlayZeDiGame02& t) {
  t.env().prefs.SetInt(kAdsCntKey, t.Ads_cnt);
  t.env().prefs.Save();
}

void StoreCredit(PlayZeDiGame02& t, int32_t beyond = 0) {
  t.env().prefs.SetInt(kCreditKey, rules::SaturatingAdd(ZeDiData02::MyZeDiMa.Credit, beyond));
  t.env().prefs.Save();
}

void OpenTip(PlayZeDiGame02& t, const TipMessage& message) {
  if (t.Tip) t.Tip->SetActive(true);
  if (t.Js_Tip) ShowTip(*t.Js_Tip, message);
}

}  // namespace

// ---- the spin mission

void PlayZeDiGame02::Flow_Ini() {
  Ads_cnt = Ads_cnt > 0 ? Ads_cnt - 1 : 0;  // a stored counter may be anything, even the lowest int
  ShowAdsCnt(*this);
  if (Ads_cnt > 0) {
    SetPlayFlow_A(flow::kPlay);
    StoreAdsCnt(*this);
    return;
  }
  const int32_t beyond = PointsStoredBeyondCredit();
  int32_t& credit = ZeDiData02::MyZeDiMa.Credit;
  credit = rules::SaturatingAdd(credit, kMissionReward);
  ShowCredit();
  // The reward and its counter's new round are one commit: a game closed while the notice
  // shows must not pay it again at the next start. The counter shows 0 until the notice goes.
  env().prefs.SetInt(kCreditKey, rules::SaturatingAdd(credit, beyond));
  env().prefs.SetInt(kAdsCntKey, Ads_NeedCnt);
  env().prefs.Save();
  OpenTip(*this, tip_messages::Mission(Ads_NeedCnt, credit));
  ShowCredit();
  SetPlayFlow_A(flow::kAdsCnt);
}

void PlayZeDiGame02::Flow_Ads_cnt01() {
  if (WaitUI) WaitUI->SetActive(true);
  NowTimer = Now();
  SetPlayFlow_A(flow::kAdsCnt02);
}

void PlayZeDiGame02::Flow_Ads_cnt02() {
  if (!table::DelayTime_Chk(Now(), NowTimer, kWaitCoverSeconds)) return;
  if (WaitUI) WaitUI->SetActive(false);
  // Strict alternation: the network whose turn it is, or no advert at all.
  if (BInterstitialReady() && Ads_mode == 0) {
    Ads::MyVideoADS->ShowAd();
    Ads_mode = 1;
  } else if (AInterstitialReady() && Ads_mode == 1) {
    AdmobInfo::IsAdInterstitial = "Show";
    Ads_mode = 0;
  }
  Ads_cnt = Ads_NeedCnt;
  ShowAdsCnt(*this);
  StoreAdsCnt(*this);
  SetPlayFlow_A(flow::kPlay);
  NowTimer = Now();
}

void PlayZeDiGame02::Ck_ADS_Cnt() {
  if (Ads_cnt > std::numeric_limits<int32_t>::min()) Ads_cnt -= 1;  // a stored counter may be the lowest int
  if (Ads_cnt == 0) {
    Ads_cnt = Ads_NeedCnt;
    // Network B on its turn; otherwise network A whenever it has one.
    if (BInterstitialReady() && Ads_mode == 0) {
      Ads::MyVideoADS->ShowAd();
      Ads_mode = 1;
    } else if (AInterstitialReady()) {
      AdmobInfo::IsAdInterstitial = "Show";
      Ads_mode = 0;
    }
  }
  StoreAdsCnt(*this);
}

// ---- leaving

void PlayZeDiGame02::Flow_GoLobby() {
  CallOffSpin();
  EndBonusRound();
  ShowOver_UI();
  SetPlayFlow_A(flow::kWaitShowAds);
}

void PlayZeDiGame02::ShowOver_UI() {
  if (!GameOverUI) return;
  GameOverUI->SetActive(true);
  // The lobby takes the credit from the store, so the summary tells the visit as stored. The
  // exit prompt replaced the state the table was in: a spin left while the ring ran is
  // called off (its stake was never stored), a win left on the meter is kept.
  const std::string_view left_from = LeftFrom;
  const int64_t credit = ZeDiData02::MyZeDiMa.Credit;
  const int64_t stored = env().prefs.GetInt(kCreditKey, ZeDiData02::MyZeDiMa.Credit);
  const int64_t beyond = std::max<int64_t>(stored - credit, 0);
  int64_t bet = G_TotalBet, win = G_TotalWin;
  if (left_from == flow::kRunLight) bet -= beyond;
  else if (left_from != flow::kAddWinScore) win += beyond;  // a count is already in the win
  if (Txt_Credit) Txt_Credit->text = std::to_string(stored);
  if (auto* over = GameOverUI->Get<Cs_OverShow>()) over->Set_Show(bet, win, Cs_OverShow::kGoLobby);
}

void PlayZeDiGame02::Flow_GoLobby01() {
  if (ShowAds()) {
    NowTimer = Now();
    SetPlayFlow_A(flow::kExitGame);
  } else {
    LeaveTable();
  }
}

bool PlayZeDiGame02::ShowAds() {
  const bool b = BInterstitialReady(), a = AInterstitialReady();
  if (b && a) {
    // Both ready: alternate.
    if (Ads_mode != 0) {
      AdmobInfo::IsAdInterstitial = "Show";
      Ads_mode = 0;
    } else {
      Ads::MyVideoADS->ShowAd();
      Ads_mode = 1;
    }
    return true;
  }
  if (b) {
    Ads::MyVideoADS->ShowAd();
    return true;
  }
  if (a) {
    AdmobInfo::IsAdInterstitial = "Show";
    return true;
  }
  return false;
}

void PlayZeDiGame02::Flow_ExitGame() {
  const std::string& b = VideoAdsInfo::Ads_Flow;
  const bool ended = b == "Video_ShowAds_OK" || b == "Video_ShowAds_Skipped" || b == "Video_ShowAds_Failed" ||
                     AdmobInfo::IsAdInterstitial == "Failed" || AdmobInfo::IsAdInterstitial_Close == "Closed";
  if (!ended) {
    if (!table::DelayTime_Chk(Now(), NowTimer, kExitWaitLimit)) return;
    env().log.Info(fmt::format("ExitGame: no end of the interstitial after {} s; leaving", kExitWaitLimit));
  }
  AdmobInfo::IsAdInterstitial_Close.clear();
  VideoAdsInfo::Ads_Flow.clear();
  LeaveTable();
}

// ---- free chips

void PlayZeDiGame02::Get_FreeChip_Tip() {
  const bool video = BVideoReady() || AdmobInfo::IsVideoLoaded == "Yes";
  OpenTip(*this, video ? tip_messages::TableFreeChipOffer() : tip_messages::TableNoVideo());
}

void PlayZeDiGame02::Fun_BTN_GetFreeChip() {
  if (!Js_Tip || Js_Tip->Go_Mode != Cs_MsgTip::kAdsPoint) return;
  if (BVideoReady()) {
    Ads::MyVideoADS->ShowRewardedAd();
  } else if (AdmobInfo::IsVideoLoaded == "Yes") {
    AdmobInfo::IsVideoLoaded = "Show";
  }
}

int32_t PlayZeDiGame02::PointsStoredBeyondCredit() const {
  // Every decision writes the store's credit as it commits, so the difference is what the
  // player owns beyond the credit in memory: a running ring's stake, a win on the meter (as
  // it was before a gamble whose lights still run), what a count has still to move, a bonus
  // pay-out stored when its round's time ran out, or a meter kept while the table closes.
  const int64_t credit = ZeDiData02::MyZeDiMa.Credit;
  const int64_t beyond = env().prefs.GetInt(kCreditKey, ZeDiData02::MyZeDiMa.Credit) - credit;
  return static_cast<int32_t>(std::clamp<int64_t>(beyond, 0, std::numeric_limits<int32_t>::max()));
}

void PlayZeDiGame02::RewardChecks() {
  // Each flag pays once; both may pay in the same frame, the second notice replacing the first.
  auto pay = [this] {
    // A reward may come in any state: keep what the store already holds for the spin.
    const int32_t beyond = PointsStoredBeyondCredit();
    int32_t& credit = ZeDiData02::MyZeDiMa.Credit;
    credit = rules::SaturatingAdd(credit, kVideoReward);
    ShowCredit();
    StoreCredit(*this, beyond);
    OpenTip(*this, tip_messages::RewardChips());
  };
  if (AdmobInfo::IsVideoShowed == "Show_Ok") {
    AdmobInfo::IsVideoShowed.clear();
    pay();
  }
  if (VideoAdsInfo::Ads_Flow == "ShowAds_OK") {
    VideoAdsInfo::Ads_Flow.clear();
    pay();
  }
}
