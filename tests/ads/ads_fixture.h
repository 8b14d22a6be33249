#pragma once
// A world with the first screen's ad objects on it, driven by the offline networks.

#include <functional>

#include "ads/AdmobController.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "ads/VideoAdsInfo.h"
#include "content/templates/ads_root.h"
#include "host/ads/offline.h"
#include "tests/support/fixture.h"

namespace zedi::testing {

class AdsTest : public GameTest {
 protected:
  // Both networks take the settings of `mode` before the ad objects start.
  void StartAds(const char* mode = "fill") {
    auto s = host::AdsSettingsForMode(mode);
    game().ads_a().settings() = *s;
    game().ads_b().settings() = *s;
    root = &content::EnsureAdsRoot(world());
    controller_a = root->Get<AdmobController>();
  }
  // Whole frames until `done` holds; false if it did not within `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    const double end = now() + seconds;
    while (!done()) {
      if (now() > end) return false;
      RunFrames(1);
    }
    return true;
  }
  bool AllLoaded() {
    return AdmobInfo::IsAdInterstitial == "Yes" && AdmobInfo::IsVideoLoaded == "Yes" && Ads::MyVideoADS &&
           Ads::MyVideoADS->IsReady() && Ads::MyVideoADS->IsReadyShow();
  }
  bool OverlayUp() { return Find("AdOverlay") != nullptr; }

  host::Object* root = nullptr;
  AdmobController* controller_a = nullptr;
};

}  // namespace zedi::testing
