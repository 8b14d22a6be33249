/*
 * Settles the credit and the language once, then walks the ad steps named by Pa until the lobby
 * opens. Blink turns clock time into the step count Tcnt, and the ad steps measure their waits in
 * it. Ad requests and outcomes travel partly through shared static strings, which are polled each
 * frame.
 */
#include "frontend/Loading.h"

#include <string_view>

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "ads/VideoAdsInfo.h"
#include "host/app.h"
#include "host/env.h"
#include "host/prefs.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"

namespace {

// Ad steps
constexpr const char* kAd01 = "ad_01";
constexpr const char* kAd02 = "ad_02";
constexpr const char* kAd03 = "ad_03";

constexpr const char* kCreditKey = "Korvisa_Credit";
constexpr int32_t kLowestKeptCredit = 1000;  // a stored credit below this starts afresh
constexpr int32_t kFreshCredit = 10000;
constexpr double kBlinkSeconds = 0.3;
constexpr int kWidth = 480, kHeight = 854;

using Step = void (Loading::*)();

}  // namespace

void Loading::OnStart() {
  host::Prefs& prefs = env().prefs;
  // A stored 999 becomes 10000 and is saved at once, while 1000 is kept. With nothing stored, the
  // value already in GsData::MyCoins is written.
  if (const auto stored = prefs.GetInt(kCreditKey)) {
    GsData::MyCoins = *stored;
    if (GsData::MyCoins < kLowestKeptCredit) {
      GsData::MyCoins = kFreshCredit;
      prefs.SetInt(kCreditKey, GsData::MyCoins);
      prefs.Save();
    }
  } else {
    prefs.SetInt(kCreditKey, GsData::MyCoins);
    prefs.Save();
  }

  env().app.SetResolution(kWidth, kHeight, true);
  env().app.SetNeverSleep(true);
  Tcnt = 0;
  Pa = kAd01;
  GsData::LanguageMode = env().app.DeviceLanguage() == host::Language::kChineseTraditional ? 0 : 1;
  // The template is built before the language is known; its loading text follows it here.
  if (Txt_Load) Txt_Load->text = GsData::LanguageMode == 0 ? "載入中..." : "Loading...";
  NowTimers = env().clock.Now();
}

void Loading::Tick() {
  Blink();
  static constexpr struct {
    std::string_view state;
    Step step;
  } kSteps[] = {
      {kAd01, &Loading::Ad_01},
      {kAd02, &Loading::Ad_02},
  };
  // Returning at the first match keeps it to one step a frame: when Ad_01 sets Pa to ad_02, Ad_02
  // first runs on the next frame.
  for (const auto& entry : kSteps)
    if (entry.state == Pa) return (this->*entry.step)();
}

void Loading::Blink() {
  const double now = env().clock.Now();
  if (!host::DelayPassed(now, NowTimers, kBlinkSeconds)) return;
  // Restarting from now makes a long frame count once: after a one-second stall Tcnt grows by 1,
  // not 3.
  NowTimers = now;
  Isshow = !Isshow;
  if (Txt_Load) Txt_Load->object().SetActive(Isshow);
  Tcnt += 1;
}

void Loading::Ad_01() {
  if (AdmobInfo::IsAdInterstitial == "Yes" && Tcnt >= kFirstAdStep) {
    AdmobInfo::IsAdInterstitial = "Show";
    Pa = kAd02;
    return;
  }
  // Reached before step 6 too, but then it only waits. An ad ready at step 16 is still shown,
  // because this test comes before the give-up below.
  if (Ads::MyVideoADS && Ads::MyVideoADS->IsReadyShow()) {
    if (Tcnt < kFirstAdStep) return;
    Ads::MyVideoADS->ShowAd();
    Pa = kAd02;
    return;
  }
  if (Tcnt >= kNoAdStep) LoadGame();
}

void Loading::Ad_02() {
  // Tcnt is not reset for the ad, so one asked for at step 6 has 15 steps left, about 4.5 seconds.
  const bool over = AdmobInfo::IsAdInterstitial == "Failed" || AdmobInfo::IsAdInterstitial_Close == "Closed" ||
                    VideoAdsInfo::Ads_Flow == "Video_ShowAds_OK" || VideoAdsInfo::Ads_Flow == "Video_ShowAds_Skipped" ||
                    Tcnt >= kAdLimitStep;
  if (!over) return;
  // Tick's table has no entry for ad_03, so the ad steps stop here.
  Pa = kAd03;
  VideoAdsInfo::Ads_Flow = "";
  AdmobInfo::IsAdInterstitial_Close = "";
  LoadGame();
}

void Loading::LoadGame() {
  world().OpenScreen("Prefabs/GameMenu");
  world().Close(&object());
}
