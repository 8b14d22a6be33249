#pragma once
// Network A without a network: ads load after a delay on the world clock, with fill and
// failures set by OfflineAdsSettings, and a shown ad is an AdOverlay above the game. A
// rewarded ad earns its reward only once its video has played to the end; closing it
// earlier forfeits the reward. Banners stay off the screen until they are shown.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ads/network_a.h"
#include "host/ads/offline.h"
#include "host/ads/overlay.h"
#include "host/world.h"

namespace host {

class OfflineNetworkA final : public ads_a::Network, public FrameSystem {
 public:
  OfflineNetworkA(const Clock& clock, OfflineAdsSettings settings);
  ~OfflineNetworkA() override;

  OfflineAdsSettings& settings() { return settings_; }  // read at each load and show
  bool Initialized() const { return initialized_; }
  bool Showing() const { return display_.has_value(); }  // an ad is on screen, or about to be
  const std::vector<std::string>& UnitsRequested() const { return units_requested_; }  // in order

  // ads_a::Network
  void SetAppPauseOnBackground(bool) override {}
  void Initialize(std::function<void(const ads_a::InitializationStatus&)> on_complete) override;
  void RunOnNextTick(std::function<void()> action) override;
  std::string TestUnitId(ads_a::Format format) const override;
  ads_a::AdSize AnchoredAdaptiveBannerSize(int width) const override;
  std::shared_ptr<ads_a::BannerView> CreateBanner(const std::string& unit_id, ads_a::AdSize size,
                                                  ads_a::AdPosition position) override;
  std::shared_ptr<ads_a::InterstitialAd> CreateInterstitial(const std::string& unit_id) override;
  std::shared_ptr<ads_a::RewardedAd> CreateRewarded(const std::string& unit_id) override;
  void LoadRewardedInterstitial(const std::string& unit_id, const ads_a::AdRequest& request,
                                ads_a::RewardedInterstitialLoaded done) override;

  // FrameSystem (Phase::kEvents): raises the events that are due and plays the ad on screen.
  void Step(World& world, double dt) override;

  // For the network's own ad handles.
  struct DisplayHooks {
    std::function<void()> opened, watched, closed;
  };
  // Puts an ad on screen at the next frame; `keep` holds its handle alive meanwhile.
  // False when another ad is already up.
  bool Present(std::shared_ptr<void> keep, AdOverlayOptions options, DisplayHooks hooks);
  // Raises `event` after the load delay with the drawn outcome (nullopt: filled).
  void AfterLoad(std::function<void(std::optional<ads_a::AdError>)> event);
  bool DrawShowFailure() { return dice_.ShowFails(settings_); }
  void Later(std::function<void()> event) { events_.After(0, std::move(event)); }
  World* world() const { return world_; }

 private:
  struct Display {
    std::shared_ptr<void> keep;
    AdOverlayOptions options;
    DisplayHooks hooks;
    std::unique_ptr<AdOverlay> overlay;  // null until the frame it goes up
    bool watched_told = false;
  };
  void PlayDisplay(World& world, double dt);

  OfflineAdsSettings settings_;
  AdsDice dice_;
  AdEventQueue events_;
  std::optional<Display> display_;
  std::vector<std::string> units_requested_;
  World* world_ = nullptr;
  bool initialized_ = false;
};

}  // namespace host
