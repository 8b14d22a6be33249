#pragma once
// The network B controller: two units, an interstitial video (I) and a rewarded video (R).
// Screens ask it whether a unit is ready and to show one; it reports each display's end
// through VideoAdsInfo::Ads_Flow. It is the SDK's listener for initialising, loading and
// showing. A unit is ready only between its load and its next display: every end of a
// display and every show failure clears the flag and loads the unit again.

#include <string>

#include "host/ads/network_b.h"
#include "host/object.h"

class VideoADS_401 : public host::Component,
                     public host::ads_b::InitializationListener,
                     public host::ads_b::LoadListener,
                     public host::ads_b::ShowListener {
 public:
  // Identifiers: build settings. This build selects the Android ones.
  std::string gameId = ZEDI_ADS_B_GAME_ID;
  std::string gameId_Ios = ZEDI_ADS_B_GAME_ID_IOS;
  std::string I_androidAdUnitId = ZEDI_ADS_B_INTERSTITIAL_UNIT;
  std::string I_iOsAdUnitId = ZEDI_ADS_B_INTERSTITIAL_UNIT_IOS;
  std::string R_androidAdUnitId = ZEDI_ADS_B_REWARDED_UNIT;
  std::string R_iOSAdUnitId = ZEDI_ADS_B_REWARDED_UNIT_IOS;
  std::string I_adUnitId;  // the units in use
  std::string R_adUnitId;
  bool _testMode = false;
  std::string _gameid;
  bool I_IsReady = false;  // loaded and not yet used up by a display
  bool R_IsReady = false;

  // For the screens
  bool IsReady() const { return R_IsReady; }       // a rewarded video can be shown
  bool IsReadyShow() const { return I_IsReady; }   // an interstitial can be shown
  void ShowAd();          // shows the I unit; Ads_Flow "Video_ShowAds". Not ready: logged, nothing else
  void ShowRewardedAd();  // shows the R unit; Ads_Flow "ShowRewardAds". Not ready: logged, nothing else

  // The SDK's listener
  void OnInitializationComplete() override;  // loads both units
  void OnInitializationFailed(host::ads_b::InitializationError error, const std::string& message) override;
  void OnAdLoaded(const std::string& unit_id) override;
  void OnAdFailedToLoad(const std::string& unit_id, host::ads_b::LoadError error, const std::string& message) override;
  void OnShowFailure(const std::string& unit_id, host::ads_b::ShowError error, const std::string& message) override;
  void OnShowStart(const std::string& unit_id) override;
  void OnShowClick(const std::string& unit_id) override;
  void OnShowComplete(const std::string& unit_id, host::ads_b::CompletionState state) override;

 protected:
  void OnCreate() override;   // picks the units and game identifier in use
  void OnStart() override;    // initialises the SDK
  void OnDestroy() override;  // the SDK forgets this listener

 private:
  void LoadAd_I();
  void LoadAd_R();
  void Reload(const std::string& unit_id);  // the unit of that identifier, if it is one of ours
  host::ads_b::Network& Sdk() const;
};
