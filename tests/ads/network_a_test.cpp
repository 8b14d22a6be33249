/*
 * Drives network A's controller through the string flags of AdmobInfo, the way a screen would, and
 * checks the flags, the log and the overlay that come back. A flag carries traffic both ways: the
 * controller writes a load's outcome into it, a test overwrites that with "Show", and a later tick
 * clears the command. Tests therefore wait for the load flag first and then count single frames,
 * because taking a command and showing its ad fall on different frames. Loops over several setups
 * call Restart before StartAds so that a pass begins with no requests of the last one.
 */
#include <gtest/gtest.h>

#include "tests/ads/ads_fixture.h"

namespace {

using zedi::testing::AdsTest;

class NetworkATest : public AdsTest {};

TEST_F(NetworkATest, RequestsEveryFormatOnTheTickAfterInitialisationAndFlagsTheLoads) {
  StartAds();
  // RunUntil tests its condition before each frame and stops at once when it holds, so no frame
  // runs between the end of initialisation and the check that nothing was requested yet.
  EXPECT_TRUE(RunUntil([&] { return game().ads_a().Initialized(); }));
  EXPECT_TRUE(game().ads_a().UnitsRequested().empty()) << "requests wait for the next tick";
  RunFrames(1);
  EXPECT_EQ(game().ads_a().UnitsRequested().size(), 4u);
  // Empty means asked for but not answered; "Yes" or "Failed" replaces it when the load ends.
  EXPECT_EQ(AdmobInfo::IsAdInterstitial, "");
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::IsAdInterstitial == "Yes"; }));
  // No frame runs after the wait above, so these three loads must have been answered by the frame
  // that flagged the interstitial.
  EXPECT_EQ(AdmobInfo::IsVideoLoaded, "Yes");
  EXPECT_EQ(AdmobInfo::IsHandleAdLoaded, "Yes");
  EXPECT_EQ(AdmobInfo::Rew_IsHandleAdLoaded, "Yes");
  EXPECT_TRUE(log().Contains("HandleInterstitialLoaded event received."));
  EXPECT_TRUE(log().Contains("Rewarded HandleAdLoaded event received."));
  EXPECT_FALSE(Active("AdBanner")) << "a banner shows only when asked";
}

TEST_F(NetworkATest, TestModeUsesTheNetworksTestUnitsAndConfiguredUnitsAreTrimmed) {
  for (bool test_mode : {true, false}) {
    SCOPED_TRACE(test_mode);
    Restart();
    StartAds();
    // The fields are set after StartAds but before a frame has run. The controller reads them when
    // it requests its units, after initialisation, so these values are still in time.
    controller_a->IsTestMode = test_mode;
    controller_a->androidBanner = "  my-banner \t";
    controller_a->androidInterstitial = " my-interstitial";
    controller_a->androidRewardedVideo = "my-rewarded ";
    controller_a->Rew_androidInterstitial = "\tmy-rewarded-interstitial";
    ASSERT_TRUE(RunUntil([&] { return game().ads_a().UnitsRequested().size() == 4; }));
    // The lists are compared whole, so the request order counts too: banner, interstitial,
    // rewarded, rewarded interstitial.
    const std::vector<std::string> expected =
        test_mode ? std::vector<std::string>{"offline-a-test/banner", "offline-a-test/interstitial",
                                             "offline-a-test/rewarded", "offline-a-test/rewarded-interstitial"}
                  : std::vector<std::string>{"my-banner", "my-interstitial", "my-rewarded", "my-rewarded-interstitial"};
    EXPECT_EQ(game().ads_a().UnitsRequested(), expected);
  }
}

TEST_F(NetworkATest, FailedLoadsAreFlaggedAndNotRetried) {
  for (const char* mode : {"none", "fail"}) {
    SCOPED_TRACE(mode);
    Restart();
    StartAds(mode);
    // The rewarded interstitial's flag is the one waited for; the other three must already read
    // "Failed" on that frame.
    ASSERT_TRUE(RunUntil([] { return AdmobInfo::Rew_IsHandleAdLoaded == "Failed"; }));
    EXPECT_EQ(AdmobInfo::IsAdInterstitial, "Failed");
    EXPECT_EQ(AdmobInfo::IsVideoLoaded, "Failed");
    EXPECT_EQ(AdmobInfo::IsHandleAdLoaded, "Failed");
    EXPECT_TRUE(log().Contains("HandleInterstitialFailedToLoad event received "));
    // Five more seconds give a retry time to appear; the count staying at the first 4 requests
    // shows there was none.
    RunFor(5);
    EXPECT_EQ(game().ads_a().UnitsRequested().size(), 4u);
  }
}

TEST_F(NetworkATest, InterstitialShowsOnTheFlagClosesAndLoadsTheNext) {
  StartAds();
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::IsAdInterstitial == "Yes"; }));
  // The command overwrites the "Yes" in the same field, so readiness has to be read before the
  // show is asked for.
  AdmobInfo::IsAdInterstitial = "Show";
  RunFrames(1);
  EXPECT_EQ(AdmobInfo::IsAdInterstitial, "") << "the command is taken in the next tick";
  EXPECT_FALSE(OverlayUp()) << "the SDK answers on the next frame, not inside the call";
  RunFrames(1);
  EXPECT_TRUE(OverlayUp());
  EXPECT_EQ(TextOf("Tx_AdCaption"), "Advertisement");
  EXPECT_EQ(TextOf("Tx_AdTitle"), "Network A · Interstitial");
  EXPECT_EQ(AdmobInfo::IsAdInterstitial, "Opened");
  EXPECT_FALSE(Click("BTN_AdClose")) << "the close control comes after a while";
  // The first click failed because the control was not there yet; 2.1 seconds later it can be
  // pressed.
  RunFor(2.1);
  ASSERT_TRUE(Click("BTN_AdClose"));
  RunFrames(1);
  EXPECT_FALSE(OverlayUp());
  // "Closed" lasts here only until the next load writes "Yes" over it. The separate _Close flag
  // keeps the news for a screen that looks later.
  EXPECT_EQ(AdmobInfo::IsAdInterstitial, "Closed");
  EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "Closed");
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::IsAdInterstitial == "Yes"; })) << "a new one was requested";
  EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "Closed") << "kept until a screen clears it";
}

TEST_F(NetworkATest, ShowCommandsWithNothingLoadedAreClearedWithoutEffect) {
  StartAds("none");
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::IsVideoLoaded == "Failed"; }));
  AdmobInfo::IsAdInterstitial = "Show";
  AdmobInfo::IsVideoLoaded = "Show";
  // Three frames cover the tick that takes the commands and the following one, on which an overlay
  // would have appeared.
  RunFrames(3);
  EXPECT_EQ(AdmobInfo::IsAdInterstitial, "");
  EXPECT_EQ(AdmobInfo::IsVideoLoaded, "");
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(log().Contains("Reward based video ad is not ready yet"));
}

TEST_F(NetworkATest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  StartAds();
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::IsVideoLoaded == "Yes"; }));
  AdmobInfo::IsVideoShowed = "Show_Ok";  // an unread reward is dropped by the next start
  AdmobInfo::IsVideoLoaded = "Show";
  RunFrames(1);
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
  RunFrames(1);
  ASSERT_TRUE(OverlayUp());
  EXPECT_TRUE(log().Contains("HandleRewardedAdOpening event received"));
  // The two waits bracket the reward: nothing after 4.9 seconds, paid by 5.1. It is posted while
  // the ad is still open, before the close button is clicked.
  RunFor(4.9);
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
  RunFor(0.2);
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "Show_Ok");
  EXPECT_TRUE(log().Contains("HandleRewardedAdRewarded event received for 10 coins"));
  ASSERT_TRUE(Click("BTN_AdClose"));
  RunFrames(1);
  EXPECT_TRUE(log().Contains("HandleRewardedAdClosed event received"));
  EXPECT_TRUE(RunUntil([] { return AdmobInfo::IsVideoLoaded == "Yes"; })) << "a new one after the close";

  // Closed early: no reward.
  AdmobInfo::IsVideoShowed = "";
  AdmobInfo::IsVideoLoaded = "Show";
  RunFrames(2);
  RunFor(1);
  ASSERT_TRUE(Click("BTN_AdClose"));
  // One second watched plus these six goes well past the five-second mark, so a reward that still
  // ran on after the close would be caught.
  RunFor(6);
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
}

TEST_F(NetworkATest, RewardedShowFailureIsLoggedAndSetsNoFlag) {
  StartAds();
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::IsVideoLoaded == "Yes"; }));
  // Raised only after the load has succeeded, so the failure comes from the show and not from the
  // request.
  game().ads_a().settings().show_fail_rate = 1;
  AdmobInfo::IsVideoLoaded = "Show";
  RunFrames(3);
  EXPECT_TRUE(log().Contains("HandleRewardedAdFailedToShow event received with message: "
                             "The video player could not play the ad."));
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(AdmobInfo::IsVideoLoaded, "");
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
}

TEST_F(NetworkATest, RewardedInterstitialDisplayRequestsThreeTimesAndFlagsRewardAndDismissal) {
  StartAds();
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::Rew_IsHandleAdLoaded == "Yes"; }));
  // Both result flags are given old values first, so that the checks below prove the start of a
  // show clears them. Otherwise the later "Show_Ok" and "Close" could be leftovers.
  AdmobInfo::Rew_IsAdInterstitial_Close = "Close";
  AdmobInfo::Rew_IsAdInterstitial_Showed = "Show_Ok";
  AdmobInfo::Rew_IsAdInterstitial = "Show";
  RunFrames(1);
  EXPECT_EQ(AdmobInfo::Rew_IsAdInterstitial, "");
  EXPECT_EQ(AdmobInfo::Rew_IsAdInterstitial_Close, "");
  EXPECT_EQ(AdmobInfo::Rew_IsAdInterstitial_Showed, "");
  RunFrames(1);
  EXPECT_TRUE(log().Contains("Rewarded interstitial ad has presented."));
  EXPECT_TRUE(log().Contains("Rewarded interstitial ad has received a paid event."));
  RunFor(5.1);
  EXPECT_EQ(AdmobInfo::Rew_IsAdInterstitial_Showed, "Show_Ok");
  EXPECT_TRUE(log().Contains("Reward the user"));
  ASSERT_TRUE(Click("BTN_AdClose"));
  RunFrames(1);
  EXPECT_EQ(AdmobInfo::Rew_IsAdInterstitial_Close, "Close");
  EXPECT_TRUE(log().Contains("Rewarded interstitial ad has dismissed presentation."));
  // Four requests at the start plus three made for this one display give 7.
  EXPECT_EQ(game().ads_a().UnitsRequested().size(), 4u + 3u);
}

TEST_F(NetworkATest, BannerCommandsShowHideAndDestroyAndUnknownValuesAreIgnored) {
  StartAds();
  ASSERT_TRUE(RunUntil([] { return AdmobInfo::IsHandleAdLoaded == "Yes"; }));
  // Commands are matched exactly, including case. A value that is not known stays in the field,
  // whereas a known one is cleared when taken.
  AdmobInfo::BannerCmd = "show";  // no reader knows it
  RunFrames(2);
  EXPECT_EQ(AdmobInfo::BannerCmd, "show");
  EXPECT_FALSE(Active("AdBanner"));
  AdmobInfo::BannerCmd = "Show";
  RunFrames(1);
  EXPECT_EQ(AdmobInfo::BannerCmd, "");
  EXPECT_TRUE(Active("AdBanner"));
  AdmobInfo::BannerCmd = "Hide";
  RunFrames(1);
  EXPECT_FALSE(Active("AdBanner"));
  // The value must be spelled just like this, since the controller compares the literal text.
  AdmobInfo::BannerCmd = "Destory";
  RunFrames(2);
  EXPECT_EQ(Find("AdBanner"), nullptr);
  EXPECT_NE(controller_a->bannerView, nullptr) << "the destroyed view is still held";
}

}  // namespace
