#pragma once
// The one flag of network B: what its controller last asked or heard. Screens poll it and
// set it to "" when they act on an outcome.

#include <string>

struct VideoAdsInfo {
  // "nothing" at start; "Video_ShowAds", "ShowRewardAds" as a show is asked;
  // "ShowAds_OK", "Video_ShowAds_OK", "Video_ShowAds_Skipped" as a display ends.
  static inline std::string Ads_Flow = "nothing";

  static void Reset() { Ads_Flow = "nothing"; }
};
