// The table's ads through the real program: the spin mission's reward and interstitial,
// free chips paid by a watched video, and the way out through the summary.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/store_file.h"
#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::ProgramResult;
using zedi::testing::RunZedi;
using zedi::testing::SeedStore;
using zedi::testing::StoredKeys;
using zedi::testing::TempDir;

// Start-up with network A's interstitial closed as soon as it may be, then the table.
constexpr const char* kToTable =
    "frames 2\n"
    "wait 4.5\n"
    "click BTN_AdClose\n"
    "frames 3\n"
    "click BTN_PlayZeDi\n"
    "frames 2\n"
    "expect-state PA_Play\n";

// Seed 6: every slot at 99, the spin stops on a single symbol and wins 198; collected.
constexpr const char* kSpinAndCollect =
    "click BTN_BetAll\n"
    "click BTN_Start\n"
    "wait 14\n"
    "expect-state PA_Compare\n"
    "click BTN_WinScore\n"
    "wait 20\n";

constexpr const char* kLeave =
    "click BTN_GameExit\n"
    "frames 2\n"
    "click MyBTN_GO\n"
    "frames 3\n"
    "expect-state PA_WaitShowAds\n"
    "click Fun_Btn_Next\n"
    "frames 2\n";

bool Clicked(const ProgramResult& r) { return r.err.find("not visible") == std::string::npos; }

bool Logged(const ProgramResult& r, const std::string& text) { return r.err.find(text) != std::string::npos; }

ProgramResult RunSeed6(const TempDir& dir, const std::string& script, const std::string& ads = "fill") {
  return RunZedi({"--headless", "--log", "--seed", "6", "--ads", ads, "--data-dir", dir.path()}, script);
}

TEST(AdsRunTest, MissionPaysOnTheTwentiethPassThenShowsAnInterstitial) {
  TempDir dir;
  // The opening makes the count 1, the finished spin's pass makes it 0.
  ASSERT_TRUE(SeedStore(dir.path(), {{"Korvisa_Credit", 5000}, {"Ads_cnt", 2}}));
  const int after_spin = 5000 - 792 + 198;

  auto r = RunSeed6(dir, std::string(kToTable) + kSpinAndCollect + "expect-state PA_Ads_cnt\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["credit"], after_spin + 1000);
  EXPECT_EQ(r.summary["stored_credit"], after_spin + 1000) << "the mission's reward is stored at once";
  auto keys = StoredKeys(dir.path());
  EXPECT_EQ(keys["Ads_cnt"], "20") << "the reward's commit starts the counter's next round";
  EXPECT_EQ(keys["Korvisa_Credit"], std::to_string(after_spin + 1000));
  EXPECT_FALSE(Logged(r, "zedi-b-interstitial Ad ShowStart")) << "no ad before the prompt is answered";

  // Same start, the prompt answered: the waiting cover, then network B's interstitial.
  TempDir dir2;
  ASSERT_TRUE(SeedStore(dir2.path(), {{"Korvisa_Credit", 5000}, {"Ads_cnt", 2}}));
  r = RunSeed6(dir2, std::string(kToTable) + kSpinAndCollect +
                    "click MyBTN_OK\n"
                    "expect-state PA_Ads_cnt01\n"
                    "frames 1\n"
                    "expect-state PA_Ads_cnt02\n"
                    "wait 1.4\n"
                    "expect-state PA_Ads_cnt02\n"
                    "wait 0.2\n"
                    "expect-state PA_Play\n"
                    "wait 2.5\n"
                    "click BTN_AdSkip\n"
                    "frames 3\n"
                    "expect-state PA_Play\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_TRUE(Logged(r, "zedi-b-interstitial Ad ShowStart")) << r.err;
  EXPECT_EQ(r.summary["credit"], after_spin + 1000) << "the interstitial pays nothing";
  keys = StoredKeys(dir2.path());
  EXPECT_EQ(keys["Ads_cnt"], "20") << "the count restarts";
  EXPECT_EQ(keys["Korvisa_Credit"], std::to_string(after_spin + 1000));
}

TEST(AdsRunTest, ShortCreditOffersAVideoThatPaysFreeChips) {
  TempDir dir;
  // 1000 survives the start-up; after the spin 406 is short of the 792 stake.
  ASSERT_TRUE(SeedStore(dir.path(), {{"Korvisa_Credit", 1000}}));
  const int short_credit = 1000 - 792 + 198;
  const auto r = RunSeed6(dir, std::string(kToTable) + kSpinAndCollect +
                              "expect-state PA_Play\n"
                              "click BTN_Start\n"
                              "frames 2\n"
                              "expect-state PA_Play\n"  // the offer instead of a spin
                              "click MyBTN_GO\n"
                              "frames 2\n"
                              "wait 4\n"
                              "click BTN_AdClose\n"  // not yet: the video plays to its end
                              "wait 1.5\n"
                              "click BTN_AdClose\n"
                              "frames 3\n"
                              "click MyBTN_OK\n"
                              "click BTN_Start\n"
                              "frames 2\n"
                              "expect-state PA_RunLight\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Only the early close was refused: the video could not be closed before its end, then could.
  const auto refused = r.err.find("click BTN_AdClose: not visible");
  EXPECT_NE(refused, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("not visible", r.err.find('\n', refused)), std::string::npos) << r.err;
  EXPECT_TRUE(Logged(r, "zedi-b-rewarded Ad ShowStart")) << r.err;
  EXPECT_EQ(r.summary["spins"], 2) << "the short start did not spin; the paid one did";
  EXPECT_EQ(r.summary["stored_credit"], short_credit + 3000);
  EXPECT_EQ(r.summary["credit"], short_credit + 3000 - 792);
  EXPECT_EQ(StoredKeys(dir.path())["Korvisa_Credit"], std::to_string(short_credit + 3000));
}

TEST(AdsRunTest, LeavingShowsAnInterstitialBeforeTheLobby) {
  TempDir dir;
  auto r = RunSeed6(dir, std::string(kToTable) + kLeave + "expect-state ExitGame\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["screen"], "PlayZeDi_UI02") << "the table waits for the ad's end";
  EXPECT_TRUE(Logged(r, "zedi-b-interstitial Ad ShowStart")) << r.err;

  TempDir dir2;
  r = RunSeed6(dir2, std::string(kToTable) + kLeave + "wait 2.5\nclick BTN_AdSkip\nframes 3\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["screen"], "GameMenu");
  EXPECT_EQ(r.summary["credit"], 10000) << "no spin: the lobby shows the start credit";
  EXPECT_EQ(StoredKeys(dir2.path())["Korvisa_Credit"], "10000");
}

TEST(AdsRunTest, LeavingWithoutAdsGoesStraightToTheLobby) {
  TempDir dir;
  // No ad at start-up either: the lobby opens at blink step 16.
  const auto r = RunSeed6(dir,
                     "frames 2\nwait 5.5\nclick BTN_PlayZeDi\nframes 2\nexpect-state PA_Play\n" + std::string(kLeave),
                     "none");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["screen"], "GameMenu");
  EXPECT_FALSE(Logged(r, "ShowStart")) << r.err;
  EXPECT_EQ(StoredKeys(dir.path())["Korvisa_Credit"], "10000");

  // The closed table's last state stays in its static but is no live flow any more.
  TempDir dir2;
  const auto stale = RunSeed6(
      dir2, "frames 2\nwait 5.5\nclick BTN_PlayZeDi\nframes 2\n" + std::string(kLeave) + "expect-state Pa_GoLobby01\n",
      "none");
  EXPECT_EQ(stale.exit_code, 1);
  EXPECT_NE(stale.err.find("the flows are in []"), std::string::npos) << stale.err;
  EXPECT_EQ(stale.summary["table_state"], "") << "no table is open";
}

}  // namespace
