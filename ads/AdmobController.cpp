/*
 * Keeps four ad formats requested and shows them on command, with AdmobInfo's static strings as
 * the channel to the screens. Initialisation leads to one request per format a tick later. SDK
 * events then write outcomes into the flags, while Tick reads commands from them and clears what
 * it has acted on. Some flags carry both a command and a load outcome, so the last writer wins.
 * Handlers of the full-screen formats start the next request, which closes the cycle. Every SDK
 * callback captures a bare pointer to the controller, which is why OnDestroy detaches the handlers
 * of the ads it holds.
 */
#include "ads/AdmobController.h"

#include <fmt/format.h>

#include "ads/AdmobInfo.h"
#include "host/env.h"
#include "host/log.h"

using namespace host::ads_a;

namespace {

// The one keyword every request carries: this engine and the network's sample.
constexpr const char* kRequestKeyword = "zedi-engine-network-a-sample";

// Strips blanks, tabs and line ends from both ends and leaves inner ones alone. For " ab \n" the
// first kept index is 1 and the last is 2, so substr(1, 2) gives "ab". Text with nothing to keep
// returns early, because substr would throw if it were given npos as its start.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

Network& AdmobController::Sdk() const { return env().ads_a; }

// In test mode the configured text is ignored, so it may be blank. The mode is read at each
// request, so changing it affects later requests and not ads already created.
std::string AdmobController::UnitId(const std::string& configured, Format format) const {
  return IsTestMode ? Sdk().TestUnitId(format) : Trim(configured);
}

AdRequest AdmobController::CreateAdRequest() const { return AdRequest{{kRequestKeyword}}; }

void AdmobController::OnStart() {
  Sdk().SetAppPauseOnBackground(true);
  Sdk().Initialize([this](const InitializationStatus& status) { HandleInitCompleteAction(status); });
}

// The status is not read, so the four requests go out whatever it reports.
void AdmobController::HandleInitCompleteAction(const InitializationStatus&) {
  Sdk().RunOnNextTick([this] {
    RequestBanner();
    RequestInterstitial();
    RequestRewardedAd();
    Request_Rewarded_Interstitial();
  });
}

// A command stays in its flag until it is cleared here; left in place, it would run again on every
// frame. It is cleared even when no ad could be shown, so a screen that still wants the ad has to
// write "Show" again.
void AdmobController::Tick() {
  if (AdmobInfo::Rew_IsAdInterstitial == "Show") {
    ShowRewardedInterstitialAd();
    // Clearing the two outcome flags along with the command keeps a screen from taking the
    // previous display's "Close" or "Show_Ok" for this one's.
    AdmobInfo::Rew_IsAdInterstitial_Close.clear();
    AdmobInfo::Rew_IsAdInterstitial.clear();
    AdmobInfo::Rew_IsAdInterstitial_Showed.clear();
  }
  // This flag also holds the load outcome: a screen's "Show" replaces the "Yes" it read, and the
  // clear below leaves neither.
  if (AdmobInfo::IsAdInterstitial == "Show") {
    ShowInterstitial();
    AdmobInfo::IsAdInterstitial.clear();
  }
  if (AdmobInfo::IsVideoLoaded == "Show") {
    ShowRewardBasedVideo();
    AdmobInfo::IsVideoLoaded.clear();
    AdmobInfo::IsVideoShowed.clear();
  }
  // The three banner tests share one flag, and each clears it after acting, so one tick carries
  // out at most one banner command.
  if (AdmobInfo::BannerCmd == "Show") {
    ShowBanner();
    AdmobInfo::BannerCmd.clear();
  }
  if (AdmobInfo::BannerCmd == "Hide") {
    HideBanner();
    AdmobInfo::BannerCmd.clear();
  }
  if (AdmobInfo::BannerCmd == "Destory") {
    DestoryBanner();
    AdmobInfo::BannerCmd.clear();
  }
}

void AdmobController::OnDestroy() {
  // A shown ad outlives this controller inside the SDK; it must not call back into it.
  if (bannerView) {
    bannerView->OnAdLoaded = nullptr;
    bannerView->OnAdFailedToLoad = nullptr;
    bannerView->OnAdOpening = nullptr;
    bannerView->OnAdClosed = nullptr;
  }
  if (interstitial) {
    interstitial->OnAdLoaded = nullptr;
    interstitial->OnAdFailedToLoad = nullptr;
    interstitial->OnAdOpening = nullptr;
    interstitial->OnAdClosed = nullptr;
  }
  if (rewardedAd) {
    rewardedAd->OnAdLoaded = nullptr;
    rewardedAd->OnAdFailedToLoad = nullptr;
    rewardedAd->OnAdOpening = nullptr;
    rewardedAd->OnAdFailedToShow = nullptr;
    rewardedAd->OnUserEarnedReward = nullptr;
    rewardedAd->OnAdClosed = nullptr;
  }
  if (rewardedInterstitialAd) {
    rewardedInterstitialAd->OnAdFailedToPresent = nullptr;
    rewardedInterstitialAd->OnAdDidPresent = nullptr;
    rewardedInterstitialAd->OnAdDidDismiss = nullptr;
    rewardedInterstitialAd->OnPaidEvent = nullptr;
  }
}

// ---- Requests

void AdmobController::RequestBanner() {
  // The old view is destroyed before its pointer is overwritten, since afterwards the controller
  // could no longer reach it.
  if (bannerView) bannerView->Destroy();
  const AdSize size = Sdk().AnchoredAdaptiveBannerSize(480);
  bannerView = Sdk().CreateBanner(UnitId(androidBanner, Format::kBanner), size, AdPosition::kBottom);
  // Handlers are attached before LoadAd so that even an event raised during the call finds its
  // receiver. The other Create-based requests keep the same order.
  bannerView->OnAdLoaded = [this] { HandleAdLoaded(); };
  bannerView->OnAdFailedToLoad = [this](const AdError& e) { HandleAdFailedToLoad(e); };
  bannerView->OnAdOpening = [this] { HandleAdOpened(); };
  bannerView->OnAdClosed = [this] { HandleAdClosed(); };
  bannerView->LoadAd(CreateAdRequest());
}

void AdmobController::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = Sdk().CreateInterstitial(UnitId(androidInterstitial, Format::kInterstitial));
  interstitial->OnAdLoaded = [this] { HandleInterstitialLoaded(); };
  interstitial->OnAdFailedToLoad = [this](const AdError& e) { HandleInterstitialFailedToLoad(e); };
  interstitial->OnAdOpening = [this] { HandleInterstitialOpened(); };
  interstitial->OnAdClosed = [this] { HandleInterstitialClosed(); };
  interstitial->LoadAd(CreateAdRequest());
}

void AdmobController::RequestRewardedAd() {
  // Assigning the new ad just releases this controller's reference to the old one; there is no
  // Destroy call as there is for the banner and the interstitial.
  rewardedAd = Sdk().CreateRewarded(UnitId(androidRewardedVideo, Format::kRewarded));
  rewardedAd->OnAdLoaded = [this] { HandleRewardedAdLoaded(); };
  rewardedAd->OnAdFailedToLoad = [this](const AdError& e) { HandleRewardedAdFailedToLoad(e); };
  rewardedAd->OnAdOpening = [this] { HandleRewardedAdOpening(); };
  rewardedAd->OnAdFailedToShow = [this](const AdError& e) { HandleRewardedAdFailedToShow(e); };
  rewardedAd->OnUserEarnedReward = [this](const Reward& r) { HandleUserEarnedReward(r); };
  rewardedAd->OnAdClosed = [this] { HandleRewardedAdClosed(); };
  // A default-built request, so unlike the other three formats this one carries no keyword.
  rewardedAd->LoadAd(AdRequest{});
}

void AdmobController::Request_Rewarded_Interstitial() {
  // No ad object exists until the load reports back, so the ad already held stays in place and can
  // still be shown in the meantime.
  Sdk().LoadRewardedInterstitial(UnitId(Rew_androidInterstitial, Format::kRewardedInterstitial), CreateAdRequest(),
                                 [this](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
                                   HandleRewardedInterstitialLoaded(std::move(ad), error);
                                 });
}

// ---- Shows

bool AdmobController::ShowInterstitial() {
  // The result tells the caller whether Show was called, not whether the ad appeared; that arrives
  // later through HandleInterstitialOpened.
  if (!interstitial || !interstitial->IsLoaded()) return false;
  interstitial->Show();
  return true;
}

void AdmobController::ShowRewardBasedVideo() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    env().log.Info("Reward based video ad is not ready yet");
  }
}

void AdmobController::ShowRewardedInterstitialAd() {
  // The reward callback is handed over with each show, unlike the rewarded video's, which is
  // attached when the ad is created. With no ad held, nothing happens and nothing is logged.
  if (rewardedInterstitialAd) rewardedInterstitialAd->Show([this](const Reward& r) { userEarnedRewardCallback(r); });
}

void AdmobController::ShowBanner() {
  if (bannerView) {
    bannerView->Show();
  } else {
    // With no banner yet, the command becomes a request, and its outcome arrives later through
    // HandleAdLoaded or HandleAdFailedToLoad.
    RequestBanner();
  }
}

void AdmobController::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobController::DestoryBanner() {
  if (bannerView) bannerView->Destroy();
}

// ---- Banner events

void AdmobController::HandleAdLoaded() {
  AdmobInfo::IsHandleAdLoaded = "Yes";
  env().log.Info("HandleAdLoaded event received.");
}

void AdmobController::HandleAdFailedToLoad(const AdError&) {
  AdmobInfo::IsHandleAdLoaded = "Failed";
  env().log.Info("HandleFailedToReceiveAd event received ");
}

void AdmobController::HandleAdOpened() { env().log.Info("HandleAdOpened event received"); }

void AdmobController::HandleAdClosed() { env().log.Info("HandleAdClosed event received"); }

// ---- Interstitial events

void AdmobController::HandleInterstitialLoaded() {
  AdmobInfo::IsAdInterstitial = "Yes";
  env().log.Info("HandleInterstitialLoaded event received.");
}

void AdmobController::HandleInterstitialFailedToLoad(const AdError&) {
  // A failed load only sets the flag and logs; the handler does not ask for another ad.
  AdmobInfo::IsAdInterstitial = "Failed";
  env().log.Info("HandleInterstitialFailedToLoad event received ");
}

void AdmobController::HandleInterstitialOpened() {
  AdmobInfo::IsAdInterstitial = "Opened";
  env().log.Info("HandleInterstitialOpened event received");
}

void AdmobController::HandleInterstitialClosed() {
  AdmobInfo::IsAdInterstitial = "Closed";
  // The request below soon leads to "Yes" or "Failed" in IsAdInterstitial, which overwrites
  // "Closed" there. The separate close flag is not touched by loading, so a screen that polls late
  // still sees that the ad ended.
  AdmobInfo::IsAdInterstitial_Close = "Closed";
  env().log.Info("HandleInterstitialClosed event received");
  RequestInterstitial();
}

// ---- Rewarded video events

void AdmobController::HandleRewardedAdLoaded() {
  AdmobInfo::IsVideoLoaded = "Yes";
  env().log.Info("HandleRewardedAdLoaded event received");
}

void AdmobController::HandleRewardedAdFailedToLoad(const AdError&) {
  AdmobInfo::IsVideoLoaded = "Failed";
  env().log.Info("HandleRewardedAdFailedToLoad event received");
}

void AdmobController::HandleRewardedAdOpening() { env().log.Info("HandleRewardedAdOpening event received"); }

void AdmobController::HandleRewardedAdFailedToShow(const AdError& error) {
  env().log.Info("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

void AdmobController::HandleUserEarnedReward(const Reward& reward) {
  // Written when the reward is earned, not when the video closes. A video closed early therefore
  // leaves the flag empty, as Tick left it when the show was asked. The amount and type go only to
  // the log.
  AdmobInfo::IsVideoShowed = "Show_Ok";
  env().log.Info(fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type));
}

void AdmobController::HandleRewardedAdClosed() {
  // Closing writes no flag of its own; screens next see the outcome of this new load in
  // IsVideoLoaded.
  RequestRewardedAd();
  env().log.Info("HandleRewardedAdClosed event received");
}

// ---- Rewarded interstitial events

void AdmobController::HandleRewardedInterstitialLoaded(std::shared_ptr<RewardedInterstitialAd> ad,
                                                       const AdError* error) {
  // A failed load returns before the held ad is touched, so "Failed" describes the latest request
  // and an earlier ad may still be available to show.
  if (error || !ad) {
    AdmobInfo::Rew_IsHandleAdLoaded = "Failed";
    return;
  }
  // The newest successful load replaces the held ad. Its handlers are attached below, because they
  // belong to the ad object and do not carry over from the previous one.
  rewardedInterstitialAd = std::move(ad);
  AdmobInfo::Rew_IsHandleAdLoaded = "Yes";
  env().log.Info("Rewarded HandleAdLoaded event received.");
  rewardedInterstitialAd->OnAdFailedToPresent = [this](const AdError& e) { HandleAdFailedToPresent(e); };
  rewardedInterstitialAd->OnAdDidPresent = [this] { HandleAdDidPresent(); };
  rewardedInterstitialAd->OnAdDidDismiss = [this] { HandleAdDidDismiss(); };
  rewardedInterstitialAd->OnPaidEvent = [this](const AdValue& v) { HandlePaidEvent(v); };
}

void AdmobController::HandleAdFailedToPresent(const AdError&) {
  env().log.Info("Rewarded interstitial ad has failed to present.");
  Request_Rewarded_Interstitial();
  // A failure to present writes the same "Close" as a dismissal, so a screen waiting for the end
  // is released either way. Whether a reward was earned has to be read from
  // Rew_IsAdInterstitial_Showed.
  AdmobInfo::Rew_IsAdInterstitial_Close = "Close";
}

void AdmobController::HandleAdDidPresent() {
  env().log.Info("Rewarded interstitial ad has presented.");
  Request_Rewarded_Interstitial();
}

void AdmobController::HandleAdDidDismiss() {
  env().log.Info("Rewarded interstitial ad has dismissed presentation.");
  Request_Rewarded_Interstitial();
  AdmobInfo::Rew_IsAdInterstitial_Close = "Close";
}

void AdmobController::HandlePaidEvent(const AdValue&) {
  env().log.Info("Rewarded interstitial ad has received a paid event.");
}

// The reward's contents are not used; screens learn only that one was earned and decide for
// themselves what it is worth.
void AdmobController::userEarnedRewardCallback(const Reward&) {
  env().log.Info("Reward the user");
  Request_Rewarded_Interstitial();
  AdmobInfo::Rew_IsAdInterstitial_Showed = "Show_Ok";
}
