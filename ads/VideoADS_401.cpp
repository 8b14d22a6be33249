#include "ads/VideoADS_401.h"

#include "ads/VideoAdsInfo.h"
#include "host/env.h"
#include "host/log.h"

using host::ads_b::CompletionState;

host::ads_b::Network& VideoADS_401::Sdk() const { return env().ads_b; }

void VideoADS_401::OnCreate() {
  I_adUnitId = I_androidAdUnitId;
  R_adUnitId = R_androidAdUnitId;
  _gameid = gameId;
  I_IsReady = false;
  R_IsReady = false;
}

void VideoADS_401::OnStart() { Sdk().Initialize(_gameid, _testMode, this); }

void VideoADS_401::OnDestroy() {
  // The network keeps each pending callback under the listener pointer it was given, and
  // each role is a different base of this object, at its own address.
  Sdk().Forget(static_cast<host::ads_b::InitializationListener*>(this));
  Sdk().Forget(static_cast<host::ads_b::LoadListener*>(this));
  Sdk().Forget(static_cast<host::ads_b::ShowListener*>(this));
}

void VideoADS_401::ShowAd() {
  // Showing a unit that is not loaded could only fail; the flag is left for a real display.
  if (!I_IsReady) return env().log.Info("Ad Unit not loaded: " + I_adUnitId);
  Sdk().Show(I_adUnitId, this);
  VideoAdsInfo::Ads_Flow = "Video_ShowAds";
}

void VideoADS_401::ShowRewardedAd() {
  if (!R_IsReady) return env().log.Info("Ad Unit not loaded: " + R_adUnitId);
  Sdk().Show(R_adUnitId, this);
  VideoAdsInfo::Ads_Flow = "ShowRewardAds";
}

void VideoADS_401::LoadAd_I() {
  I_IsReady = false;
  Sdk().Load(I_adUnitId, this);
}

void VideoADS_401::LoadAd_R() {
  R_IsReady = false;
  Sdk().Load(R_adUnitId, this);
}

void VideoADS_401::OnInitializationComplete() {
  env().log.Info("Network B initialization complete.");
  LoadAd_I();
  LoadAd_R();
}

void VideoADS_401::OnInitializationFailed(host::ads_b::InitializationError error, const std::string& message) {
  env().log.Info("Network B Initialization Failed: " + std::string(Name(error)) + " - " + message);
}

void VideoADS_401::OnAdLoaded(const std::string& unit_id) {
  env().log.Info("loading Ad Unit:" + unit_id);
  if (unit_id == R_adUnitId) R_IsReady = true;
  if (unit_id == I_adUnitId) I_IsReady = true;
}

void VideoADS_401::OnAdFailedToLoad(const std::string& unit_id, host::ads_b::LoadError error,
                                    const std::string& message) {
  env().log.Info("Error loading Ad Unit: " + unit_id + " - " + std::string(Name(error)) + " - " + message);
}

void VideoADS_401::OnShowFailure(const std::string& unit_id, host::ads_b::ShowError error,
                                 const std::string& message) {
  env().log.Info("Error showing Ad Unit " + unit_id + ": " + std::string(Name(error)) + " - " + message);
  // Whatever the SDK did with the load, the unit cannot be trusted to show again until it
  // has loaded afresh: a ready flag left on would point every screen at a dead unit.
  Reload(unit_id);
  if (unit_id == I_adUnitId) VideoAdsInfo::Ads_Flow = "Video_ShowAds_Failed";
}

void VideoADS_401::OnShowStart(const std::string& unit_id) { env().log.Info(unit_id + " Ad ShowStart"); }

void VideoADS_401::OnShowClick(const std::string& unit_id) { env().log.Info(unit_id + " Ad Click"); }

void VideoADS_401::OnShowComplete(const std::string& unit_id, CompletionState state) {
  env().log.Info(unit_id + " Ad Completed");
  if (unit_id == R_adUnitId && state == CompletionState::kCompleted) {
    env().log.Info("Network B Rewarded Ad Completed");
    VideoAdsInfo::Ads_Flow = "ShowAds_OK";
  }
  if (unit_id == R_adUnitId && state == CompletionState::kSkipped) env().log.Info("Network B Rewarded Ad Skipped");
  if (unit_id == I_adUnitId && state == CompletionState::kCompleted) {
    env().log.Info("Network B Interstitial Ad Completed");
    VideoAdsInfo::Ads_Flow = "Video_ShowAds_OK";
  }
  if (unit_id == I_adUnitId && state == CompletionState::kSkipped) {
    env().log.Info("Network B Interstitial Ad Skipped");
    VideoAdsInfo::Ads_Flow = "Video_ShowAds_Skipped";
  }
  if (unit_id == I_adUnitId && state != CompletionState::kCompleted && state != CompletionState::kSkipped)
    VideoAdsInfo::Ads_Flow = "Video_ShowAds_Failed";  // over all the same
  // Every display uses up its load, however it ended (a skipped reward pays nothing).
  Reload(unit_id);
}

void VideoADS_401::Reload(const std::string& unit_id) {
  if (unit_id == R_adUnitId) LoadAd_R();
  if (unit_id == I_adUnitId) LoadAd_I();
}
