#pragma once
// The one flag of network B: what its controller last asked or heard. Screens poll it and
// set it to "" when they act on an outcome.

#include <string>

struct VideoAdsInfo {
  // "nothing" at start; "Video_ShowAds", "ShowRewardAds" as a show is asked;
  // "ShowAds_OK", "Video_ShowAds_OK", "Video_ShowAds_Skipped" as a display ends;
  // "Video_ShowAds_Failed" when the interstitial could not be shown or ended some other way,
  // so a screen waiting for its end (the table's exit) need not wait out its time limit.
  static inline std::string Ads_Flow = "nothing";

  static void Reset() { Ads_Flow = "nothing"; }
};
