// A rewarded video cut short through the ad's own controls, on each network and at each
// place that offers one: it pays nothing and ends in its skipped (or closed) state. And the
// other side of it: a video that played to its end pays, whatever was tapped on the way.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fishroom/Cs_Ani_FishRoom.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/PlayZeDiGame02.h"
#include "tests/ads/ads_fixture.h"

namespace {

using zedi::testing::AdsTest;

enum class Place { kLobby, kTable, kFishRoom };
enum class Net { kA, kB };

const char* Name(Place p) { return p == Place::kLobby ? "lobby" : p == Place::kTable ? "table" : "fish room"; }

class RewardedCutShortTest : public AdsTest {
 protected:
  void SetUp() override {
    GsData::LanguageMode = 1;
    prefs().SetInt("Korvisa_Credit", 5000);
    prefs().Save();
    StartAds();
    ASSERT_TRUE(RunUntil([&] { return AllLoaded(); }));
  }

  // Opens the place and starts its rewarded video on `net`, as the player would.
  void StartVideo(Place place, Net net) {
    if (net == Net::kA) Ads::MyVideoADS->R_IsReady = false;  // network B has none: A's turn
    switch (place) {
      case Place::kLobby:
        ASSERT_NE(Open("Prefabs/GameMenu"), nullptr);
        RunFrames(1);
        ASSERT_TRUE(Click("BTN_FreeCoins"));
        break;
      case Place::kTable:
        ASSERT_NE(Open("Prefabs/PlayZeDi_UI02"), nullptr);
        RunFrames(2);
        Find("PlayZeDi_UI02")->Get<PlayZeDiGame02>()->Get_FreeChip_Tip();
        ASSERT_TRUE(Click("MyBTN_GO"));
        break;
      case Place::kFishRoom:
        ASSERT_NE(Open("Prefabs/FishRoomUI"), nullptr);
        RunFrames(1);
        ASSERT_TRUE(Click("Fun_BTN_GetCoin"));
        break;
    }
    ASSERT_EQ(net == Net::kB ? VideoAdsInfo::Ads_Flow : AdmobInfo::IsVideoLoaded,
              net == Net::kB ? "ShowRewardAds" : "Show");
    credit_before_ = Credit(place);
    RunFrames(2);
    ASSERT_TRUE(OverlayUp());
  }

  int Credit(Place place) { return place == Place::kLobby ? GsData::MyCoins : ZeDiData02::MyZeDiMa.Credit; }

  // A tap where the named control of the ad is drawn: false if it is not on screen.
  bool Tap(const char* control) {
    host::Object* o = Find(control);
    if (!o || !o->ActiveInHierarchy()) return false;
    const host::Vec3 at = o->WorldPosition();
    TouchDown(at.x, at.y);
    TouchUp(at.x, at.y);
    RunFrames(1);
    return true;
  }

  int credit_before_ = 0;
};

TEST_F(RewardedCutShortTest, SkipOrCloseBeforeTheEndPaysNothingAnywhere) {
  const struct {
    Place place;
    Net net;
  } cases[] = {
      {Place::kLobby, Net::kB}, {Place::kLobby, Net::kA}, {Place::kTable, Net::kB},
      {Place::kTable, Net::kA}, {Place::kFishRoom, Net::kB},  // the fish room offers network B's only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Name(c.place)) + (c.net == Net::kB ? " B" : " A"));
    Restart();
    SetUp();
    StartVideo(c.place, c.net);
    if (c.net == Net::kB) {
      EXPECT_FALSE(Active("BTN_AdClose")) << "network B's video can only be skipped before its end";
      EXPECT_FALSE(Active("BTN_AdSkip")) << "not in its first seconds";
      RunFor(2.5);
      ASSERT_TRUE(Tap("BTN_AdSkip"));
    } else {
      EXPECT_FALSE(Active("BTN_AdSkip")) << "network A's video has no skip";
      RunFor(1.5);
      ASSERT_TRUE(Tap("BTN_AdClose"));
    }
    RunFrames(1);
    EXPECT_FALSE(OverlayUp());
    RunFor(6);  // long past the video's length: nothing arrives late
    EXPECT_EQ(Credit(c.place), credit_before_);
    EXPECT_EQ(prefs().GetInt("Korvisa_Credit", -1), 5000);
    if (c.net == Net::kB) {
      EXPECT_TRUE(log().Contains(ZEDI_ADS_B_REWARDED_UNIT " Ad Completed")) << "the SDK's line for any end";
      EXPECT_TRUE(log().Contains("Network B Rewarded Ad Skipped"));
      EXPECT_FALSE(log().Contains("Network B Rewarded Ad Completed"));
      EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds") << "no reward flag";
      // The skip used the unit up; it is loaded again, so the next offer plays.
      ASSERT_TRUE(RunUntil([] { return Ads::MyVideoADS->IsReady(); }));
      Ads::MyVideoADS->ShowRewardedAd();
      RunFrames(2);
      EXPECT_TRUE(OverlayUp());
      EXPECT_FALSE(log().Contains("Error showing Ad Unit"));
    } else {
      EXPECT_TRUE(log().Contains("HandleRewardedAdClosed event received"));
      EXPECT_FALSE(log().Contains("HandleRewardedAdRewarded event received"));
      EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
    }
  }
}

// After a skipped video the lobby's Free Coins still brings a video up (here network A has
// none, so every press is network B's).
TEST_F(RewardedCutShortTest, FreeCoinsPlaysAgainAfterASkip) {
  AdmobInfo::IsVideoLoaded = "Failed";
  StartVideo(Place::kLobby, Net::kB);
  RunFor(2.5);
  ASSERT_TRUE(Tap("BTN_AdSkip"));
  RunFor(2);
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    ASSERT_TRUE(Click("BTN_FreeCoins"));
    RunFrames(2);
    EXPECT_TRUE(OverlayUp()) << "Free Coins did nothing";
    RunFor(2.5);
    ASSERT_TRUE(Tap("BTN_AdSkip"));
    RunFor(2);
  }
  EXPECT_FALSE(log().Contains("Error showing Ad Unit"));
  EXPECT_EQ(GsData::MyCoins, credit_before_);
}

// The play-test's fish-room case, frame by frame: Skip goes the moment the video has played
// to its end and X comes instead, so a Skip tapped then falls on the ad's dimmed panel, and
// X at 8 s closes a video that was watched whole. That is a completed video and it pays.
TEST_F(RewardedCutShortTest, ATapWhereSkipWasAfterTheEndDoesNothingAndTheWatchedVideoPays) {
  StartVideo(Place::kFishRoom, Net::kB);
  RunFor(2.5);
  ASSERT_TRUE(Active("BTN_AdSkip"));
  const host::Vec3 skip = Find("BTN_AdSkip")->WorldPosition();
  RunFor(2.6);  // the video has ended
  EXPECT_FALSE(Active("BTN_AdSkip"));
  EXPECT_TRUE(Active("BTN_AdClose"));
  TouchDown(skip.x, skip.y);
  TouchUp(skip.x, skip.y);
  RunFrames(1);
  EXPECT_TRUE(OverlayUp()) << "the tap met no control";
  EXPECT_FALSE(log().Contains(ZEDI_ADS_B_REWARDED_UNIT " Ad Completed"));

  RunFor(2.8);  // about 8 s after the video started
  ASSERT_TRUE(Tap("BTN_AdClose"));
  RunFrames(1);
  EXPECT_TRUE(log().Contains("Network B Rewarded Ad Completed"));
  EXPECT_EQ(Credit(Place::kFishRoom), credit_before_ + 3000);

  // A press that begins on Skip and lifts after the end is no skip either: the button went
  // from under the finger when the video ended.
  VideoAdsInfo::Ads_Flow = "";
  ASSERT_TRUE(RunUntil([] { return Ads::MyVideoADS->IsReady(); }));
  ASSERT_TRUE(Click("MyBTN_OK"));  // the reward notice
  ASSERT_TRUE(Click("Fun_BTN_GetCoin"));
  RunFrames(2);
  RunFor(4.9);
  ASSERT_TRUE(Active("BTN_AdSkip"));
  TouchDown(skip.x, skip.y);
  RunFor(0.3);
  TouchUp(skip.x, skip.y);
  RunFrames(1);
  EXPECT_TRUE(OverlayUp());
  ASSERT_TRUE(Tap("BTN_AdClose"));
  RunFrames(1);
  EXPECT_EQ(Credit(Place::kFishRoom), credit_before_ + 6000);
}

}  // namespace
