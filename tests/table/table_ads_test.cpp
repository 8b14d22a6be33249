/*
 * Plays the table with both ad networks loaded and checks when an interstitial or rewarded video
 * is asked for, what it pays and how the table waits for it. Table and networks talk through
 * static string flags: the table writes a request into VideoAdsInfo::Ads_Flow for network B or an
 * AdmobInfo field for network A, and the networks report results through such flags, which the
 * table reads on a later frame. That is why many steps are followed by a counted number of frames.
 * Ads_cnt counts down to the spin mission, and Ads_mode remembers whose turn it is.
 */
#include <gtest/gtest.h>

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "ads/VideoAdsInfo.h"
#include "content/templates/ads_root.h"
#include "frontend/Cs_MsgTip.h"
#include "host/ads/offline.h"
#include "rules/GsData.h"
#include "table/Cs_OverShow.h"
#include "frontend/TipMessages.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

// The table with the first screen's ad objects beside it, both networks loaded.
class TableAdsTest : public TableTest {
 protected:
  void SetUp() override {
    // The ad objects are created before the table opens, as they are in the game, where the first
    // screen brings them.
    content::EnsureAdsRoot(world());
    TableTest::SetUp();
    // Loading takes time, so the tests start only once the interstitial and the rewarded video of
    // both networks are ready; otherwise each choice of network would depend on load timing.
    ASSERT_TRUE(RunUntil([] {
      return Ads::MyVideoADS && Ads::MyVideoADS->IsReadyShow() && Ads::MyVideoADS->IsReady() &&
             AdmobInfo::IsAdInterstitial == "Yes" && AdmobInfo::IsVideoLoaded == "Yes";
    }));
    ASSERT_EQ(state(), "PA_Play");
  }
  VideoADS_401& B() { return *Ads::MyVideoADS; }
  // Which interstitial was asked for since the flags were last set by hand.
  std::string Asked() {
    // Network B is looked at first, so B is the answer if both flags hold a request.
    if (VideoAdsInfo::Ads_Flow == "Video_ShowAds") return "B";
    if (AdmobInfo::IsAdInterstitial == "Show") return "A";
    return "none";
  }
  void SetReady(bool b, bool a) {
    // Besides setting readiness, this wipes requests left by an earlier case, so that Asked()
    // reports only what comes after it.
    B().I_IsReady = b;
    AdmobInfo::IsAdInterstitial = a ? "Yes" : "";
    VideoAdsInfo::Ads_Flow = "";
  }
  // A spin that wins nothing: one step on slot 1, the light on lamp 2 (symbol 2).
  void LosingSpin(bool auto_play) {
    Bet(0, 1);
    if (!auto_play) return SpinTo(2);
    random().Clear();
    // The fourth value picks the lamp: 2 here, which carries symbol 2 while the bet is on slot 1,
    // so nothing is won.
    random().Push({kPlainStart, 100, 20, 2, 0, 0});
    ASSERT_TRUE(Click("MyBtn_Auto"));
    ASSERT_TRUE(RunUntilState("AutoPlayDelay"));
    ASSERT_TRUE(Click("MyBtn_AutoIng"));  // one spin only
  }
  bool TableGone() { return Find("PlayZeDi_UI02") == nullptr; }
  // Closes the full-screen ad on screen, as a viewer does once it lets them.
  void DismissAd() {
    // A flag set by hand may ask a network that has nothing loaded: then no ad comes.
    if (Asked() == "none" && !Find("AdOverlay")) return;
    // Gives a requested ad 120 frames to appear; if none does, there is nothing to close and the
    // caller goes on.
    if (!RunUntil([&] { return Find("AdOverlay") != nullptr; }, 120)) return;
    // Returns the name of the visible control, preferring the close button to the skip button. It
    // is asked again for the click, since the one on screen may have changed.
    auto control = [&] {
      if (world().FindVisibleButton("BTN_AdClose")) return "BTN_AdClose";
      return world().FindVisibleButton("BTN_AdSkip") ? "BTN_AdSkip" : "";
    };
    ASSERT_TRUE(RunUntil([&] { return *control() != '\0'; }, 60 * 40));
    ASSERT_TRUE(Click(control()));
    // One frame carries the end of the ad to the flag, the next lets the table read it.
    RunFrames(2);
  }
};

TEST_F(TableAdsTest, MissionPaysOnTheLastPassThenShowsAnInterstitialAfterTheCover) {
  table().Ads_cnt = 1;
  LosingSpin(false);
  ASSERT_TRUE(RunUntilState("PA_Ads_cnt"));
  // The spin costs 1 and the twentieth pass pays 1000, so the credit ends 999 above its opening
  // value.
  EXPECT_EQ(credit(), kCredit - 1 + 1000);
  EXPECT_EQ(stored_credit(), credit());
  EXPECT_EQ(TextOf("Txt_AdsCnt"), "廣告：0") << "in the Chinese game";
  // The default of -1 tells a missing key from a stored count.
  EXPECT_EQ(prefs().GetInt("Ads_cnt", -1), 20) << "stored with the reward: a restart now must not pay again";
  EXPECT_EQ(TextOf("Tx_Note"), "SPIN 20次任務成功!\n\n+ 1000 點\n\n現有：" + std::to_string(credit()));
  EXPECT_FALSE(Active("MyBTN_GO"));
  EXPECT_FALSE(Active("MyBTN_NO"));
  EXPECT_EQ(TextOf("Tx_OK"), "GO");
  RunFor(3);
  EXPECT_EQ(state(), "PA_Ads_cnt") << "waits for the answer";

  ASSERT_TRUE(Click("MyBTN_OK"));
  // The first frame enters "PA_Ads_cnt01" and puts up the cover, the second moves on to
  // "PA_Ads_cnt02".
  RunFrames(2);
  ASSERT_EQ(state(), "PA_Ads_cnt02");
  EXPECT_TRUE(Active("WaitUI"));
  const double covered_at = now() - 1.0 / 60;  // the frame that entered "PA_Ads_cnt01"
  // One frame of the cover has already passed, so this runs 1.5 s less 1/60 and stops exactly 1.5
  // s after the cover went up.
  RunFor(covered_at + 1.5 - now());
  EXPECT_EQ(state(), "PA_Ads_cnt02") << "not on the 1.5 s frame itself";
  EXPECT_TRUE(Active("WaitUI"));
  // Switched just before the frame that ends the cover, so the counter's label has to be written
  // again in the new language.
  GsData::LanguageMode = 1;
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Play");
  EXPECT_FALSE(Active("WaitUI"));
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  EXPECT_EQ(table().Ads_mode, 1);
  EXPECT_EQ(TextOf("Txt_AdsCnt"), "Ads: 20") << "in the English game";
  EXPECT_EQ(prefs().GetInt("Ads_cnt", -1), 20);
  EXPECT_EQ(credit(), kCredit - 1 + 1000) << "the mission pays once";
}

TEST_F(TableAdsTest, AutoPlayCountsANoWinSpinTwice) {
  // Count 2: the auto-play count makes it 1, "PA_Ini" makes it 0 and pays.
  table().Ads_cnt = 2;
  LosingSpin(true);
  EXPECT_EQ(table().Ads_cnt, 1);
  EXPECT_EQ(Asked(), "none");
  // LosingSpin returned during the auto-play delay, before "PA_Ini" took its own count; running on
  // lets that second count reach 0.
  ASSERT_TRUE(RunUntilState("PA_Ads_cnt"));
  EXPECT_EQ(credit(), kCredit - 1 + 1000);
}

TEST_F(TableAdsTest, AutoPlayCountReachingZeroRestartsWithAnAdAndNoPay) {
  // Count 1: the auto-play count restarts it at 20 with an interstitial, "PA_Ini" makes it 19.
  table().Ads_cnt = 1;
  LosingSpin(true);
  EXPECT_EQ(table().Ads_cnt, 20);
  EXPECT_EQ(Asked(), "B");
  EXPECT_EQ(prefs().GetInt("Ads_cnt", -1), 20);
  // The table stands still behind a full-screen ad, so it would not get to "PA_Play" with the ad
  // left open.
  DismissAd();
  ASSERT_TRUE(RunUntilState("PA_Play"));
  EXPECT_EQ(table().Ads_cnt, 19);
  EXPECT_EQ(TextOf("Txt_AdsCnt"), "廣告：19");
  EXPECT_EQ(credit(), kCredit - 1);
}

TEST_F(TableAdsTest, TheTableWaitsBehindAFullScreenAdAndGoesOnWhenItCloses) {
  table().Ads_cnt = 1;
  Bet(0, 1);
  random().Clear();
  random().Push({kPlainStart, 100, 20, 2, 0, 0});
  ASSERT_TRUE(Click("MyBtn_Auto"));
  ASSERT_TRUE(RunUntilState("AutoPlayDelay"));  // the no-win spin's count asks for an interstitial
  ASSERT_EQ(Asked(), "B");
  ASSERT_TRUE(RunUntil([&] { return Find("AdOverlay") != nullptr; }));
  const int credit_then = credit();
  RunFrames(60 * 3);  // far past the 1 s auto-play delay
  EXPECT_EQ(state(), "AutoPlayDelay") << "auto-play must not spin behind the ad";
  EXPECT_EQ(credit(), credit_then);
  EXPECT_FALSE(Click("MyBtn_AutoIng")) << "the table beneath takes no touch";
  DismissAd();
  // Its clock stood still behind the ad: the delay goes on with the time it had left.
  const double counted = table().NowTimer;
  // Subtracts the time the table's clock was paused: with 3 s behind the ad and 0.5 s outside it,
  // the world clock shows 3.5 s and the table's 0.5 s.
  auto table_now = [&] { return now() - world().ClockViewOf(table().object()).paused; };
  EXPECT_GT(now() - counted, 3.0);
  EXPECT_LT(table_now() - counted, 1.0);
  EXPECT_EQ(state(), "AutoPlayDelay") << "the table goes on where it was";
  // Runs up to exactly 1.0 s of table time, where the delay still holds; the frame after it is the
  // first one past the limit.
  RunUntil([&] { return table_now() - counted >= 1.0 - 1e-9; });
  EXPECT_EQ(state(), "AutoPlayDelay");
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Ini");
  EXPECT_TRUE(table().IsAutoPlay);
}

struct ChoiceCase {
  const char* user;  // "mission", "auto", "leave"
  bool b_ready, a_ready;
  int mode_before;
  const char* asked;
  int mode_after;
};

// The three rules differ when a network is missing. The mission takes the network whose turn it
// is, 0 for B and 1 for A, and shows nothing if that one is not ready. The auto-play count falls
// back from B to A but not from A to B. Leaving takes whichever is ready and alternates only when
// both are, so with a single network ready Ads_mode stays as it was.
const ChoiceCase kChoices[] = {
    {"mission", true, true, 0, "B", 1},   {"mission", true, true, 1, "A", 0},
    {"mission", false, true, 0, "none", 0}, {"mission", true, false, 1, "none", 1},
    {"auto", true, true, 0, "B", 1},      {"auto", true, true, 1, "A", 0},
    {"auto", false, true, 0, "A", 0},     {"auto", false, true, 1, "A", 0},
    {"auto", true, false, 1, "none", 1},
    {"leave", true, true, 0, "B", 1},     {"leave", true, true, 1, "A", 0},
    {"leave", true, false, 0, "B", 0},    {"leave", false, true, 1, "A", 1},
    {"leave", false, false, 0, "none", 0},
};

TEST_F(TableAdsTest, EachUserOfTheInterstitialChoosesByItsOwnRule) {
  for (const ChoiceCase& c : kChoices) {
    SCOPED_TRACE(std::string(c.user) + " B=" + std::to_string(c.b_ready) + " A=" + std::to_string(c.a_ready) +
                 " mode=" + std::to_string(c.mode_before));
    SetReady(c.b_ready, c.a_ready);
    table().Ads_mode = c.mode_before;
    if (std::string(c.user) == "mission") {
      // Enters the mission's flow after its payment, so the case tests the choice of ad and not
      // the reward.
      PlayZeDiGame02::SetPlayFlow_A("PA_Ads_cnt01");
      ASSERT_TRUE(RunUntilState("PA_Play"));
    } else if (std::string(c.user) == "auto") {
      // From 1 the count reaches 0 in this call, which is what makes it ask for an interstitial.
      table().Ads_cnt = 1;
      table().Ck_ADS_Cnt();
    } else {
      EXPECT_EQ(table().ShowAds(), std::string(c.asked) != "none");
    }
    // Read before the ad is dismissed, because its end changes the same flags.
    EXPECT_EQ(Asked(), c.asked);
    DismissAd();
    EXPECT_EQ(table().Ads_mode, c.mode_after);
  }
}

TEST_F(TableAdsTest, BothRewardsInOneFramePay6000AndShowTheSecondNotice) {
  GsData::LanguageMode = 1;
  // Both flags are set before a single frame runs, so the table meets two finished videos at once,
  // each worth 3000.
  AdmobInfo::IsVideoShowed = "Show_Ok";
  VideoAdsInfo::Ads_Flow = "ShowAds_OK";
  RunFrames(1);
  EXPECT_EQ(credit(), kCredit + 6000);
  EXPECT_EQ(stored_credit(), kCredit + 6000);
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "");
  EXPECT_TRUE(Active("Tip"));
  EXPECT_EQ(TextOf("Tx_Note"), "Get Free Chips !\n\n+ 3000 Points");
  RunFrames(5);
  EXPECT_EQ(credit(), kCredit + 6000) << "each flag pays once";
}

TEST_F(TableAdsTest, ShortCreditOffersAVideoAndGoStartsNetworkBsRewardedVideoWhichPays) {
  credit() = 500;
  Bet(0, 1);
  ASSERT_TRUE(Click("BTN_BetAll"));  // 792 in all
  // The stake of 792 exceeds the credit of 500, which turns the start into an offer.
  ASSERT_EQ(PlayZeDiGame02::TotalBet, 792);
  ASSERT_TRUE(Click("BTN_Start"));
  EXPECT_EQ(credit(), 500) << "no spin, no charge";
  EXPECT_EQ(state(), "PA_Play");
  EXPECT_EQ(TextOf("Tx_Note"), tip_messages::TableFreeChipOffer().text);
  EXPECT_EQ(table().Js_Tip->Go_Mode, "AdsPoint");
  ASSERT_TRUE(Click("MyBTN_GO"));
  EXPECT_FALSE(Active("Tip"));
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds");
  // The rewarded video brings up its close button only after some seconds; 5.3 s is enough for the
  // click to find it.
  RunFor(5.3);
  ASSERT_TRUE(Click("BTN_AdClose"));
  RunFrames(2);
  EXPECT_EQ(credit(), 3500);
  EXPECT_EQ(TextOf("Tx_Note"), "+ 3000 ");
}

TEST_F(TableAdsTest, OfferFallsBackToNetworkAAndShowsTheNoVideoNoticeWhenNeitherIsReady) {
  GsData::LanguageMode = 1;
  // With B's rewarded video gone and A's still loaded from SetUp, accepting the offer has to turn
  // A's flag from "Yes" to "Show".
  B().R_IsReady = false;
  table().Get_FreeChip_Tip();
  ASSERT_TRUE(Click("MyBTN_GO"));
  EXPECT_EQ(AdmobInfo::IsVideoLoaded, "Show");

  // B is still not ready here, so now neither network can serve and the notice leaves only its OK
  // button.
  AdmobInfo::IsVideoLoaded = "Failed";
  table().Get_FreeChip_Tip();
  EXPECT_EQ(TextOf("Tx_Note"), "Not enough credit for this stake\n\nSorry！No Ad Video. \n\nPlease try again later!");
  EXPECT_EQ(table().Js_Tip->Go_Mode, "Nothing");
  EXPECT_FALSE(Active("MyBTN_GO"));
  EXPECT_FALSE(Active("MyBTN_NO"));
  EXPECT_TRUE(Click("MyBTN_OK"));
}

TEST_F(TableAdsTest, LeavingWithoutAnInterstitialShowsTheSummaryThenOpensTheLobbyAtOnce) {
  SetReady(false, false);
  ASSERT_TRUE(Click("BTN_GameExit"));
  ASSERT_TRUE(Click("MyBTN_GO"));
  RunFrames(1);
  EXPECT_EQ(state(), "PA_WaitShowAds");
  EXPECT_TRUE(Active("GameOverUI"));
  EXPECT_EQ(TextOf("Txt_Bet"), "0");
  EXPECT_EQ(TextOf("Txt_win"), "0");
  EXPECT_FALSE(Click("BTN_Start")) << "the summary covers the table";
  // The summary has no time limit of its own: it stays until the player presses on.
  RunFor(2);
  EXPECT_EQ(state(), "PA_WaitShowAds");
  ASSERT_TRUE(Click("Fun_Btn_Next"));
  EXPECT_EQ(state(), "Pa_GoLobby01");
  RunFrames(1);
  EXPECT_TRUE(TableGone());
}

TEST_F(TableAdsTest, LeavingWithBothReadyShowsNetworkBAndWaitsForItsEnd) {
  ASSERT_TRUE(Click("BTN_GameExit"));
  ASSERT_TRUE(Click("MyBTN_GO"));
  RunFrames(1);
  ASSERT_TRUE(Click("Fun_Btn_Next"));
  RunFrames(1);
  EXPECT_EQ(state(), "ExitGame");
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  EXPECT_EQ(table().Ads_mode, 1);
  // The skip button comes a little after the ad starts, so the click waits 2.1 s.
  RunFor(2.1);
  ASSERT_TRUE(Click("BTN_AdSkip"));
  EXPECT_FALSE(TableGone());
  RunFrames(1);  // the skip reaches the flag
  RunFrames(1);  // the table reads it and leaves
  EXPECT_TRUE(TableGone());
  // Both flags are emptied on the way out, so a table opened later does not take this ad's end for
  // its own.
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "");
  EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "");
}

// The leaving interstitial fails to show: the player leaves at once, not after the limit.
TEST_F(TableAdsTest, ExitGameLeavesAtOnceWhenTheInterstitialFailsToShow) {
  game().ads_b().settings().show_fail_rate = 1;
  // Enters the flow just behind the summary, so neither the exit prompt nor the summary has to be
  // clicked through.
  PlayZeDiGame02::SetPlayFlow_A("Pa_GoLobby01");
  RunFrames(1);
  ASSERT_EQ(state(), "ExitGame");
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds");
  RunFrames(3);  // the failure reaches the flag; the table reads it and leaves
  EXPECT_TRUE(TableGone());
  EXPECT_TRUE(log().Contains("Error showing Ad Unit " ZEDI_ADS_B_INTERSTITIAL_UNIT
                             ": VIDEO_PLAYER_ERROR - The video could not be played."));
  // The absence of the time-limit message shows that the reported failure, not the wait, let the
  // player leave.
  EXPECT_FALSE(log().Contains("ExitGame: no end of the interstitial"));
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "");
  EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "");
}

TEST_F(TableAdsTest, ExitGameLeavesAfter30SecondsWhenTheInterstitialNeverReportsItsEnd) {
  game().ads_b().settings().show_fail_rate = 1;
  PlayZeDiGame02::SetPlayFlow_A("Pa_GoLobby01");
  RunFrames(1);
  ASSERT_EQ(state(), "ExitGame");
  // A network gone quiet: not even its failure comes back.
  game().ads_b().Forget(static_cast<host::ads_b::ShowListener*>(&B()));
  const double since = now();
  // Stops one frame short of 30 s. The next frame lands on the limit and still waits; the one
  // after is past it and leaves.
  RunFor(30.0 - 1.0 / 60);
  EXPECT_FALSE(TableGone());
  RunFrames(1);
  EXPECT_FALSE(TableGone()) << "not on the 30 s frame itself";
  RunFrames(1);
  EXPECT_TRUE(TableGone());
  EXPECT_GT(now() - since, 30.0);
  EXPECT_TRUE(log().Contains("ExitGame: no end of the interstitial after 30 s; leaving"));
}

TEST_F(TableAdsTest, SummaryWithoutItsModeIgnoresNext) {
  auto* over = Find("GameOverUI")->Get<Cs_OverShow>();
  ASSERT_NE(over, nullptr);
  // Activated directly, without Set_Show, so the panel has no mode to tell the next button what to
  // do.
  Find("GameOverUI")->SetActive(true);
  ASSERT_TRUE(Click("Fun_Btn_Next"));
  EXPECT_EQ(state(), "PA_Play");
  // The bet is above the 32-bit limit of 2147483647, so it comes out whole only if the totals are
  // carried in 64 bits. The mode is one the button does not act on.
  over->Set_Show(123456789012LL, 42, "SomethingElse");
  EXPECT_EQ(TextOf("Txt_Bet"), "123456789012");
  EXPECT_EQ(TextOf("Txt_win"), "42");
  ASSERT_TRUE(Click("Fun_Btn_Next"));
  EXPECT_EQ(state(), "PA_Play");
}

}  // namespace
