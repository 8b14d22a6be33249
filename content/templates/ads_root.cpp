#include "content/templates/ads_root.h"

#include "ads/AdmobController.h"
#include "ads/Ads.h"
#include "host/ads/overlay.h"
#include "host/resources.h"
#include "host/world.h"

namespace content {

void BuildAdsRoot(host::Object& root) {
  // The ad controllers keep ticking while their own full-screen ad pauses the screens.
  root.layer = host::kAdOverlayLayer;
  root.Add<Ads>();
  auto& a = root.Add<AdmobController>();
  a.IsTestMode = ZEDI_ADS_TEST_MODE;
  a.Android_ID = ZEDI_ADS_A_APP_ID;
  a.androidBanner = ZEDI_ADS_A_BANNER_UNIT;
  a.androidInterstitial = ZEDI_ADS_A_INTERSTITIAL_UNIT;
  a.androidRewardedVideo = ZEDI_ADS_A_REWARDED_UNIT;
  a.Rew_androidInterstitial = ZEDI_ADS_A_REWARDED_INTERSTITIAL_UNIT;
}

void RegisterAdsTemplates(host::Resources& resources) { resources.AddTemplate("Prefabs/AdsRoot", BuildAdsRoot); }

host::Object& EnsureAdsRoot(host::World& world) {
  for (host::Object* root : world.Roots())
    if (root->name() == "AdsRoot" && !root->destroyed() && root->Get<Ads>()) return *root;
  return *world.OpenScreen("Prefabs/AdsRoot");  // it serves every screen and outlives each
}

}  // namespace content
