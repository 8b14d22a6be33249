#pragma once
// A world for the front-end screens: the first screen's ad objects are present but their
// networks never answer, so each test decides what is ready and which outcome arrives.

#include <string>

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "ads/VideoAdsInfo.h"
#include "app/game.h"
#include "content/templates/ads_root.h"
#include "host/ads/offline.h"
#include "tests/support/fixture.h"

namespace zedi::testing {

class ScreenTest : public GameTest {
 protected:
  ScreenTest() { SilenceNetworks(); }

  // Called again after Restart(): the networks are the new game's.
  void SilenceNetworks() {
    game().ads_a().settings().init_delay = 1e9;
    game().ads_b().settings().init_delay = 1e9;
  }
  // The ad objects, started (Ads::MyVideoADS attached).
  void StartAds() {
    content::EnsureAdsRoot(world());
    RunFrames(1);
    ASSERT_NE(Ads::MyVideoADS, nullptr);
  }
  void SetRewardedReady(bool ready) { Ads::MyVideoADS->R_IsReady = ready; }
  void SetStoredCredit(int value) {
    prefs().SetInt("Korvisa_Credit", value);
    prefs().Save();
  }
  int StoredCredit() { return prefs().GetInt("Korvisa_Credit", -1); }
};

}  // namespace zedi::testing
