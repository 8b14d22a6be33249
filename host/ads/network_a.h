#pragma once
// Network A: a mobile ads SDK with banner, interstitial, rewarded and rewarded-interstitial
// formats. Ads are handles the SDK creates; the caller subscribes to a handle's events by
// setting its callbacks. Every event is raised on the frame loop, never inside the call that
// caused it. A handle that is dropped hears nothing more, except while it is on screen: the
// SDK keeps a shown ad alive until its display has ended.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host::ads_a {

enum class Format { kBanner, kInterstitial, kRewarded, kRewardedInterstitial };

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct AdValue {
  int64_t micros = 0;
  std::string currency;
};

struct AdSize {
  int width = 0, height = 0;  // reference pixels
};

enum class AdPosition { kTop, kBottom };

struct InitializationStatus {
  bool ready = false;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;  // removes it; later calls do nothing
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;  // the user opened the banner's page
  std::function<void()> OnAdClosed;   // and came back
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;  // loaded and not yet shown
  virtual void Show() = 0;            // nothing when not loaded
  virtual void Destroy() = 0;
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;  // not loaded: OnAdFailedToShow
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void(const Reward&)> OnUserEarnedReward;  // watched to the end
  std::function<void()> OnAdClosed;
};

class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  virtual void Show(std::function<void(const Reward&)> on_reward) = 0;  // a handle shows once
  std::function<void(const AdError&)> OnAdFailedToPresent;
  std::function<void()> OnAdDidPresent;
  std::function<void()> OnAdDidDismiss;
  std::function<void(const AdValue&)> OnPaidEvent;
};

using RewardedInterstitialLoaded = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;

class Network {
 public:
  virtual ~Network() = default;
  virtual void SetAppPauseOnBackground(bool pause) = 0;  // mobile lifecycle; no effect offline
  virtual void Initialize(std::function<void(const InitializationStatus&)> on_complete) = 0;
  virtual void RunOnNextTick(std::function<void()> action) = 0;  // on the frame loop, next frame
  virtual std::string TestUnitId(Format format) const = 0;  // the network's own test units
  virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;  // for the current orientation
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unit_id, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unit_id) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unit_id) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unit_id, const AdRequest& request,
                                        RewardedInterstitialLoaded done) = 0;
};

}  // namespace host::ads_a
