#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace {

using host::ads_b::CompletionState;
using zedi::testing::AdsTest;

class NetworkBTest : public AdsTest {
 protected:
  VideoADS_401& B() { return *Ads::MyVideoADS; }
  void StartLoaded() {
    StartAds();
    RunFrames(1);
    ASSERT_NE(Ads::MyVideoADS, nullptr);
    ASSERT_TRUE(RunUntil([&] { return B().IsReady() && B().IsReadyShow(); }));
  }
  // Plays the shown ad to its end and closes it.
  void WatchAndClose() {
    RunFor(5.2);
    ASSERT_TRUE(Click("BTN_AdClose"));
    RunFrames(1);
  }
  void SkipAfterTwoSeconds() {
    RunFor(2.1);
    ASSERT_TRUE(Click("BTN_AdSkip"));
    RunFrames(1);
  }
};

TEST_F(NetworkBTest, AttachedAtTheFirstFrameAndReadyOnlyAfterInitialisationAndLoads) {
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "nothing");
  StartAds();
  EXPECT_EQ(Ads::MyVideoADS, nullptr);
  RunFrames(1);
  ASSERT_NE(Ads::MyVideoADS, nullptr);
  EXPECT_EQ(&B().object(), root);
  EXPECT_EQ(B().I_adUnitId, ZEDI_ADS_B_INTERSTITIAL_UNIT);
  EXPECT_EQ(B().R_adUnitId, ZEDI_ADS_B_REWARDED_UNIT);
  EXPECT_EQ(B()._gameid, ZEDI_ADS_B_GAME_ID);
  EXPECT_FALSE(B().IsReady());
  EXPECT_FALSE(B().IsReadyShow());
  ASSERT_TRUE(RunUntil([&] { return B().IsReady() && B().IsReadyShow(); }));
  EXPECT_TRUE(log().Contains("Network B initialization complete."));
  EXPECT_TRUE(log().Contains(std::string("loading Ad Unit:") + ZEDI_ADS_B_REWARDED_UNIT));
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "nothing") << "no reader reacts to the start value";
}

TEST_F(NetworkBTest, FailuresAreOnlyLoggedAndLeaveTheUnitsUnready) {
  struct Case {
    const char* mode;
    std::string game_id;
    const char* line;
  } cases[] = {
      {"none", ZEDI_ADS_B_GAME_ID,
       "Error loading Ad Unit: " ZEDI_ADS_B_INTERSTITIAL_UNIT " - NO_FILL - No fill for this unit."},
      {"fail", ZEDI_ADS_B_GAME_ID,
       "Error loading Ad Unit: " ZEDI_ADS_B_REWARDED_UNIT " - INTERNAL_ERROR - Network error."},
      {"fill", "", "Network B Initialization Failed: INVALID_ARGUMENT - The game id is empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    StartAds(c.mode);
    RunFrames(1);
    B()._gameid = c.game_id;  // before its first frame's initialisation
    RunFor(5);
    EXPECT_TRUE(log().Contains(c.line));
    EXPECT_FALSE(B().IsReady());
    EXPECT_FALSE(B().IsReadyShow());
    EXPECT_EQ(VideoAdsInfo::Ads_Flow, "nothing");
  }
}

TEST_F(NetworkBTest, InterstitialCompletedOrSkippedPostsItsEndAndReloads) {
  StartLoaded();
  B().ShowAd();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  RunFrames(1);
  EXPECT_TRUE(OverlayUp());
  EXPECT_TRUE(log().Contains(std::string(ZEDI_ADS_B_INTERSTITIAL_UNIT) + " Ad ShowStart"));
  EXPECT_TRUE(B().IsReadyShow()) << "ready until its display ends";
  EXPECT_FALSE(Click("BTN_AdSkip"));
  EXPECT_FALSE(Click("BTN_AdClose"));
  WatchAndClose();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds_OK");
  EXPECT_TRUE(log().Contains("Network B Interstitial Ad Completed"));
  EXPECT_FALSE(B().IsReadyShow()) << "reloading";
  ASSERT_TRUE(RunUntil([&] { return B().IsReadyShow(); }));

  B().ShowAd();
  RunFrames(1);
  SkipAfterTwoSeconds();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds_Skipped");
  EXPECT_TRUE(log().Contains("Network B Interstitial Ad Skipped"));
  EXPECT_FALSE(B().IsReadyShow());
}

TEST_F(NetworkBTest, RewardedCompletedPaysAndReloadsButSkippedPaysNothingAndStaysReady) {
  StartLoaded();
  B().ShowRewardedAd();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds");
  RunFrames(1);
  WatchAndClose();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowAds_OK");
  EXPECT_TRUE(log().Contains("Network B Rewarded Ad Completed"));
  ASSERT_TRUE(RunUntil([&] { return B().IsReady(); }));

  VideoAdsInfo::Ads_Flow = "";
  B().ShowRewardedAd();
  RunFrames(1);
  SkipAfterTwoSeconds();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds");
  EXPECT_TRUE(B().IsReady()) << "no reload after a skipped rewarded video";

  // The unit was used up, so the SDK refuses the next show: logged only.
  B().ShowRewardedAd();
  RunFrames(2);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(log().Contains("Error showing Ad Unit " ZEDI_ADS_B_REWARDED_UNIT ": NOT_READY - The unit is not loaded."));
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds");
}

TEST_F(NetworkBTest, ShowFailureKeepsTheAskingFlagAndAShowOfAnUnloadedUnitChangesNothing) {
  StartLoaded();
  game().ads_b().settings().show_fail_rate = 1;
  B().ShowAd();
  RunFrames(2);
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  EXPECT_TRUE(log().Contains("Error showing Ad Unit " ZEDI_ADS_B_INTERSTITIAL_UNIT
                             ": VIDEO_PLAYER_ERROR - The video could not be played."));
  EXPECT_FALSE(OverlayUp());

  Restart();
  StartAds("none");
  RunFor(3);
  VideoAdsInfo::Ads_Flow = "";
  B().ShowAd();
  B().ShowRewardedAd();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "");
  EXPECT_TRUE(log().Contains("Ad Unit not loaded: " ZEDI_ADS_B_INTERSTITIAL_UNIT));
  EXPECT_TRUE(log().Contains("Ad Unit not loaded: " ZEDI_ADS_B_REWARDED_UNIT));
}

TEST_F(NetworkBTest, OtherEndingsSetNoFlagAndLoadNothing) {
  StartLoaded();
  VideoAdsInfo::Ads_Flow = "Video_ShowAds";
  B().OnShowComplete(B().I_adUnitId, CompletionState::kUnknown);
  B().OnShowComplete(B().R_adUnitId, CompletionState::kUnknown);
  B().OnShowComplete("some-other-unit", CompletionState::kCompleted);
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  EXPECT_TRUE(B().IsReady());
  EXPECT_TRUE(B().IsReadyShow());
}

TEST_F(NetworkBTest, TheAdObjectOutlivesScreensAndIsMadeOnce) {
  StartAds();
  host::Object& screen = world().CreateObject("SomeScreen");
  world().Destroy(&screen);
  RunFrames(2);
  EXPECT_EQ(&content::EnsureAdsRoot(world()), root);
  EXPECT_NE(Ads::MyVideoADS, nullptr);
}

}  // namespace
