#pragma once
// Network B without a network: Initialize and each load finish after a delay on the world
// clock, with fill and failures set by OfflineAdsSettings; a shown unit is an AdOverlay above
// the game that may be skipped after a while and closed once its video has ended. A show
// uses up the unit's load; showing a unit that is not loaded fails with NOT_READY.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/ads/network_b.h"
#include "host/ads/offline.h"
#include "host/ads/overlay.h"
#include "host/world.h"

namespace host {

class OfflineNetworkB final : public ads_b::Network, public FrameSystem {
 public:
  OfflineNetworkB(const Clock& clock, OfflineAdsSettings settings);
  ~OfflineNetworkB() override;

  OfflineAdsSettings& settings() { return settings_; }  // read at each load and show
  bool Showing() const { return display_.has_value(); }

  // ads_b::Network
  void Initialize(const std::string& game_id, bool test_mode, ads_b::InitializationListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Load(const std::string& unit_id, ads_b::LoadListener* listener) override;
  void Show(const std::string& unit_id, ads_b::ShowListener* listener) override;
  void Forget(const void* listener) override;

  // FrameSystem (Phase::kEvents): raises the events that are due and plays the ad on screen.
  void Step(World& world, double dt) override;

 private:
  struct Display {
    std::string unit;
    ads_b::ShowListener* listener;
    std::unique_ptr<AdOverlay> overlay;  // null until the frame it goes up
  };
  void FailShow(const std::string& unit, ads_b::ShowListener* listener, ads_b::ShowError error, std::string message);
  void PlayDisplay(World& world, double dt);

  OfflineAdsSettings settings_;
  AdsDice dice_;
  AdEventQueue events_;
  std::map<std::string, bool> loaded_;  // unit -> a load is ready for a show
  std::optional<Display> display_;
  bool initializing_ = false, initialized_ = false;
};

}  // namespace host
