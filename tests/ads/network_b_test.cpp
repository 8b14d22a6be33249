/*
 * Exercises network B's controller, which is called directly through Ads::MyVideoADS instead of by
 * flags. A show posts a start value in VideoAdsInfo::Ads_Flow at once, and the network's answer
 * some frames later decides what replaces it. An interstitial posts an end value however it ends,
 * while a rewarded video posts one only when it was watched to the end. After an end or a failed
 * show the unit is not ready until it has loaded again, so tests that show twice wait for
 * readiness in between. StartLoaded brings the controller to the point where both units can be
 * shown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/ads/ads_fixture.h"

namespace {

using host::ads_b::CompletionState;
using zedi::testing::AdsTest;

class NetworkBTest : public AdsTest {
 protected:
  // Usable only once a frame has run after StartAds; before that the pointer is null.
  VideoADS_401& B() { return *Ads::MyVideoADS; }
  // ASSERT macros return from the function they stand in, so this helper has to return void, and a
  // failure here ends the helper but not the test that called it.
  void StartLoaded() {
    StartAds();
    RunFrames(1);
    // Checked before the wait, whose condition goes through B() and would dereference a null
    // pointer.
    ASSERT_NE(Ads::MyVideoADS, nullptr);
    ASSERT_TRUE(RunUntil([&] { return B().IsReady() && B().IsReadyShow(); }));
  }
  // Plays the shown ad to its end and closes it.
  void WatchAndClose() {
    RunFor(5.2);
    ASSERT_TRUE(Click("BTN_AdClose"));
    RunFrames(1);
  }
  // Waits because the skip control is not there when the ad opens; after 2.1 seconds it can be
  // clicked.
  void SkipAfterTwoSeconds() {
    RunFor(2.1);
    ASSERT_TRUE(Click("BTN_AdSkip"));
    RunFrames(1);
  }
};

TEST_F(NetworkBTest, AttachedAtTheFirstFrameAndReadyOnlyAfterInitialisationAndLoads) {
  // Read before StartAds, so this is the value the game starts with and not one the controller
  // posted.
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "nothing");
  StartAds();
  EXPECT_EQ(Ads::MyVideoADS, nullptr);
  RunFrames(1);
  ASSERT_NE(Ads::MyVideoADS, nullptr);
  EXPECT_EQ(&B().object(), root);
  EXPECT_EQ(B().I_adUnitId, ZEDI_ADS_B_INTERSTITIAL_UNIT);
  EXPECT_EQ(B().R_adUnitId, ZEDI_ADS_B_REWARDED_UNIT);
  EXPECT_EQ(B()._gameid, ZEDI_ADS_B_GAME_ID);
  // One frame attaches the controller but is too early for initialisation and the loads, so both
  // units still have to say no.
  EXPECT_FALSE(B().IsReady());
  EXPECT_FALSE(B().IsReadyShow());
  ASSERT_TRUE(RunUntil([&] { return B().IsReady() && B().IsReadyShow(); }));
  EXPECT_TRUE(log().Contains("Network B initialization complete."));
  EXPECT_TRUE(log().Contains(std::string("loading Ad Unit:") + ZEDI_ADS_B_REWARDED_UNIT));
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "nothing") << "no reader reacts to the start value";
}

TEST_F(NetworkBTest, FailuresAreOnlyLoggedAndLeaveTheUnitsUnready) {
  // The cases fail at different points: the first two initialise and then fail their loads, the
  // third never gets through initialisation. The outcome for the game is the same, neither unit
  // ready and no value posted; only the log line tells them apart.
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

// Each of network B's units is named by its kind as network A's are, never by its raw id,
// and the ad speaks the device's language like the game around it.
TEST_F(NetworkBTest, TheOverlayNamesTheUnitsKindInTheDevicesLanguage) {
  struct Case {
    host::Language language;
    bool rewarded;
    const char *caption, *title, *skip, *visit;
  } cases[] = {
      {host::Language::kEnglish, false, "Advertisement", "Network B · Interstitial", "Skip", "Learn more"},
      {host::Language::kEnglish, true, "Advertisement", "Network B · Rewarded video", "Skip", "Learn more"},
      {host::Language::kChineseTraditional, false, "廣告", "廣告聯播網 B · 插頁廣告", "略過", "瞭解詳情"},
      {host::Language::kChineseTraditional, true, "廣告", "廣告聯播網 B · 獎勵影片", "略過", "瞭解詳情"},
  };
  // One start serves the four cases. A pass uses up one unit, and the wait at the top of the next
  // gives it time to load again.
  StartLoaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The language is changed on the running network, without a restart, so the next overlay has
    // to follow the new setting.
    game().ads_b().settings().language = c.language;
    ASSERT_TRUE(RunUntil([&] { return B().IsReady() && B().IsReadyShow(); }));
    c.rewarded ? B().ShowRewardedAd() : B().ShowAd();
    RunFrames(1);
    ASSERT_TRUE(OverlayUp());
    EXPECT_EQ(TextOf("Tx_AdCaption"), c.caption);
    EXPECT_EQ(TextOf("Tx_AdTitle"), c.title);
    // The label is looked up under its own button, because the name "Label" alone does not say
    // which button it belongs to.
    EXPECT_EQ(Find("BTN_AdVisit")->Find("Label")->Get<host::Text>()->text, c.visit);
    SkipAfterTwoSeconds();
    EXPECT_FALSE(OverlayUp());
    RunFrames(1);
  }
}

TEST_F(NetworkBTest, InterstitialCompletedOrSkippedPostsItsEndAndReloads) {
  StartLoaded();
  B().ShowAd();
  // Posted inside the call, before any frame has run and before the overlay is up.
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  RunFrames(1);
  EXPECT_TRUE(OverlayUp());
  EXPECT_TRUE(log().Contains(std::string(ZEDI_ADS_B_INTERSTITIAL_UNIT) + " Ad ShowStart"));
  EXPECT_TRUE(B().IsReadyShow()) << "ready until its display ends";
  // On its first frame the ad offers neither way out, so it can be neither skipped nor closed yet.
  EXPECT_FALSE(Click("BTN_AdSkip"));
  EXPECT_FALSE(Click("BTN_AdClose"));
  WatchAndClose();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds_OK");
  EXPECT_TRUE(log().Contains("Network B Interstitial Ad Completed"));
  EXPECT_FALSE(B().IsReadyShow()) << "reloading";
  // Without this wait the second show would find the unit still loading.
  ASSERT_TRUE(RunUntil([&] { return B().IsReadyShow(); }));

  B().ShowAd();
  RunFrames(1);
  SkipAfterTwoSeconds();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds_Skipped");
  EXPECT_TRUE(log().Contains("Network B Interstitial Ad Skipped"));
  EXPECT_FALSE(B().IsReadyShow());
}

TEST_F(NetworkBTest, RewardedCompletedPaysAndSkippedPaysNothingAndBothLoadAgain) {
  StartLoaded();
  B().ShowRewardedAd();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds");
  RunFrames(1);
  WatchAndClose();
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowAds_OK");
  EXPECT_TRUE(log().Contains("Network B Rewarded Ad Completed"));
  EXPECT_FALSE(B().IsReady()) << "reloading";
  ASSERT_TRUE(RunUntil([&] { return B().IsReady(); }));

  // The flow value and the log lines of the watched video are removed, or they would spoil the
  // checks on the skipped one: the "Completed" line would still be found.
  VideoAdsInfo::Ads_Flow = "";
  log().ClearCapture();
  B().ShowRewardedAd();
  RunFrames(1);
  SkipAfterTwoSeconds();
  // This is the start value of the second show. A skip posts nothing over it, so a reader that
  // waits for "ShowAds_OK" sees no reward.
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds") << "a skipped video pays nothing";
  EXPECT_TRUE(log().Contains("Network B Rewarded Ad Skipped"));
  EXPECT_FALSE(log().Contains("Network B Rewarded Ad Completed"));
  EXPECT_FALSE(B().IsReady()) << "the skipped display used the load up";

  // Loaded again, the next show plays; without the reload the SDK would refuse it.
  ASSERT_TRUE(RunUntil([&] { return B().IsReady(); }));
  B().ShowRewardedAd();
  RunFrames(1);
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(log().Contains("Error showing Ad Unit"));
}

// A unit whose show failed, or whose display ended in neither state, is not ready until
// it has loaded again; the log keeps its lines. An interstitial posts that it is over.
TEST_F(NetworkBTest, AUnitThatFailedOrEndedOtherwiseLoadsAgainBeforeItSaysReady) {
  struct Case {
    const char* what;
    bool rewarded;
    std::function<void(VideoADS_401&)> end;
    const char* flag_after;
  } cases[] = {
      {"interstitial show failure", false, [this](VideoADS_401& b) {
         // The rate is raised after the unit has loaded, so the show itself fails, and is put back
         // before the case returns, so that the real show at the end of the loop can play.
         game().ads_b().settings().show_fail_rate = 1;
         b.ShowAd();
         RunFrames(2);
         game().ads_b().settings().show_fail_rate = 0;
       }, "Video_ShowAds_Failed"},
      {"rewarded show failure", true, [this](VideoADS_401& b) {
         game().ads_b().settings().show_fail_rate = 1;
         b.ShowRewardedAd();
         RunFrames(2);
         game().ads_b().settings().show_fail_rate = 0;
       }, "ShowRewardAds"},
      {"interstitial third state", false, [](VideoADS_401& b) {
         // The end is delivered by hand with no ad on screen, so the start value that a show would
         // have posted is set by hand as well.
         VideoAdsInfo::Ads_Flow = "Video_ShowAds";
         b.OnShowComplete(b.I_adUnitId, CompletionState::kUnknown);
       }, "Video_ShowAds_Failed"},
      {"rewarded third state", true, [](VideoADS_401& b) {
         VideoAdsInfo::Ads_Flow = "ShowRewardAds";
         b.OnShowComplete(b.R_adUnitId, CompletionState::kUnknown);
       }, "ShowRewardAds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    StartLoaded();
    // The names do not say it, but IsReady speaks for the rewarded unit and IsReadyShow for the
    // interstitial.
    auto ready = [&] { return c.rewarded ? B().IsReady() : B().IsReadyShow(); };
    c.end(B());
    EXPECT_EQ(VideoAdsInfo::Ads_Flow, c.flag_after) << "no reward; an interstitial says it is over";
    EXPECT_FALSE(ready()) << "not ready until loaded again";
    EXPECT_TRUE(c.rewarded ? B().IsReadyShow() : B().IsReady()) << "the other unit is untouched";
    ASSERT_TRUE(RunUntil(ready));
    EXPECT_TRUE(log().Contains(std::string("loading Ad Unit:") + (c.rewarded ? B().R_adUnitId : B().I_adUnitId)));
    // And it shows: the display that follows is a real one.
    c.rewarded ? B().ShowRewardedAd() : B().ShowAd();
    RunFrames(1);
    EXPECT_TRUE(OverlayUp());
  }
  // Left by the last case, the rewarded third state. The controller logs that end as "Ad
  // Completed" too, so this line does not mean that a reward was paid; Ads_Flow does.
  EXPECT_TRUE(log().Contains(std::string(ZEDI_ADS_B_REWARDED_UNIT) + " Ad Completed"));
}

TEST_F(NetworkBTest, InterstitialShowFailureSaysItIsOverAndAShowOfAnUnloadedUnitChangesNothing) {
  StartLoaded();
  game().ads_b().settings().show_fail_rate = 1;
  B().ShowAd();
  // The failure is not reported inside ShowAd; frames have to run before the value it posts can be
  // read.
  RunFrames(2);
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds_Failed");
  EXPECT_TRUE(log().Contains("Error showing Ad Unit " ZEDI_ADS_B_INTERSTITIAL_UNIT
                             ": VIDEO_PLAYER_ERROR - The video could not be played."));
  EXPECT_FALSE(OverlayUp());

  Restart();
  // StartAds replaces the whole settings, so the fail rate of 1 set above does not carry over by
  // itself.
  StartAds("none");
  // Long enough for the controller to attach and for both loads to come back without an ad.
  RunFor(3);
  VideoAdsInfo::Ads_Flow = "";
  B().ShowAd();
  B().ShowRewardedAd();
  // An unloaded unit is turned away before the start value is posted, so nobody is left waiting
  // for an end that would not come.
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "");
  EXPECT_TRUE(log().Contains("Ad Unit not loaded: " ZEDI_ADS_B_INTERSTITIAL_UNIT));
  EXPECT_TRUE(log().Contains("Ad Unit not loaded: " ZEDI_ADS_B_REWARDED_UNIT));
}

TEST_F(NetworkBTest, AnEndOfSomeOtherUnitChangesNothing) {
  StartLoaded();
  VideoAdsInfo::Ads_Flow = "Video_ShowAds";
  // Callbacks carry the unit's id, and one that matches neither unit is dropped. Had this
  // completion been taken for the interstitial's, the flow would read "Video_ShowAds_OK".
  B().OnShowComplete("some-other-unit", CompletionState::kCompleted);
  B().OnShowFailure("some-other-unit", host::ads_b::ShowError::kNotReady, "");
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  EXPECT_TRUE(B().IsReady());
  EXPECT_TRUE(B().IsReadyShow());
}

TEST_F(NetworkBTest, TheAdObjectOutlivesScreensAndIsMadeOnce) {
  StartAds();
  host::Object& screen = world().CreateObject("SomeScreen");
  world().Destroy(&screen);
  RunFrames(2);
  // A second call finds the existing root instead of building another, so a screen may call it
  // without checking first.
  EXPECT_EQ(&content::EnsureAdsRoot(world()), root);
  EXPECT_NE(Ads::MyVideoADS, nullptr);
}

}  // namespace

namespace {

// A controller that goes while the network still owes it callbacks (two loads) hears none
// of them: the network forgets it under every listener role it was registered as.
TEST_F(NetworkBTest, AControllerThatGoesHearsNoLaterCallback) {
  // The settings are applied directly instead of through StartAds, because the controller must sit
  // on an object this test can destroy.
  game().ads_b().settings() = *host::AdsSettingsForMode("fill");
  host::Object& holder = world().CreateObject("ShortLivedAds");
  holder.Add<VideoADS_401>();
  // Stops on the frame that logs the end of initialisation, when the loads have been asked for but
  // not answered.
  ASSERT_TRUE(RunUntil([&] { return log().Contains("Network B initialization complete."); }));
  ASSERT_FALSE(log().Contains("loading Ad Unit:" ZEDI_ADS_B_INTERSTITIAL_UNIT)) << "the loads are still pending";
  world().Destroy(&holder);
  RunFrames(1);
  ASSERT_EQ(Find("ShortLivedAds"), nullptr);
  // Only lines after this count are searched, so what the controller logged while it lived does
  // not matter.
  const size_t before = log().Lines().size();
  // Gives the two pending loads time to be answered; a callback that still reached the controller
  // would log a line with "Ad Unit" in it.
  RunFor(3);
  for (size_t n = before; n < log().Lines().size(); ++n)
    EXPECT_EQ(log().Lines()[n].find("Ad Unit"), std::string::npos) << log().Lines()[n];
}

}  // namespace
