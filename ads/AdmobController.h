#pragma once
// The network A controller: initialises the SDK, requests one ad of each format, turns the
// SDK's events into AdmobInfo flags, acts on the command flags once per frame, and requests
// a fresh ad after each full-screen ad has closed. No screen calls it directly.

#include <memory>
#include <string>

#include "host/ads/network_a.h"
#include "host/object.h"

class AdmobController : public host::Component {
 public:
  std::shared_ptr<host::ads_a::BannerView> bannerView;
  std::shared_ptr<host::ads_a::InterstitialAd> interstitial;
  std::shared_ptr<host::ads_a::RewardedAd> rewardedAd;
  std::shared_ptr<host::ads_a::RewardedInterstitialAd> rewardedInterstitialAd;  // the last one that loaded
  bool IsTestMode = false;  // every request uses the network's test unit of its format
  // Identifiers, set by the first screen's layout from the build settings; trimmed before use.
  // Only the Android unit identifiers are read.
  std::string Android_ID, Ios_ID;
  std::string androidInterstitial, iosInterstitial;
  std::string androidBanner, iosBanner;
  std::string androidRewardedVideo, iosRewardedVideo;
  std::string Rew_androidInterstitial, Rew_iosInterstitial;
  std::string android_OpenAds, ios_OpenAds;

  // Requests
  void RequestBanner();                  // replaces the banner, at the bottom, full width
  void RequestInterstitial();            // destroys the old interstitial, loads a new one
  void RequestRewardedAd();              // drops the old rewarded ad, loads a new one
  void Request_Rewarded_Interstitial();  // the result comes to the load callback
  host::ads_a::AdRequest CreateAdRequest() const;  // one fixed keyword

  // Shows, used by the tick
  bool ShowInterstitial();  // false when none is loaded
  void ShowRewardBasedVideo();
  void ShowRewardedInterstitialAd();
  void ShowBanner();  // requests one when there is none
  void HideBanner();
  void DestoryBanner();  // the controller keeps its reference to the destroyed view

  // SDK events
  void HandleInitCompleteAction(const host::ads_a::InitializationStatus& status);  // requests on the next tick
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const host::ads_a::AdError& error);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const host::ads_a::AdError& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();  // and requests the next interstitial
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const host::ads_a::AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const host::ads_a::AdError& error);
  void HandleUserEarnedReward(const host::ads_a::Reward& reward);
  void HandleRewardedAdClosed();  // and requests the next rewarded ad
  void HandleRewardedInterstitialLoaded(std::shared_ptr<host::ads_a::RewardedInterstitialAd> ad,
                                        const host::ads_a::AdError* error);
  void HandleAdFailedToPresent(const host::ads_a::AdError& error);
  void HandleAdDidPresent();
  void HandleAdDidDismiss();
  void HandlePaidEvent(const host::ads_a::AdValue& value);
  void userEarnedRewardCallback(const host::ads_a::Reward& reward);

 protected:
  void OnStart() override;    // initialises the SDK
  void Tick() override;       // the six command tests, each on its own
  void OnDestroy() override;  // the ads it holds stop calling it

 private:
  std::string UnitId(const std::string& configured, host::ads_a::Format format) const;
  host::ads_a::Network& Sdk() const;
};
