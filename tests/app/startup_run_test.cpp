// From a first start through the lobby to the table and back, then into the fish room,
// each visit a run of the real program on one store folder.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/store_file.h"
#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::StoredKeys;
using zedi::testing::TempDir;

// Network A's interstitial opens at blink step 6 and may be closed two seconds later.
constexpr const char* kStartWithAd =
    "frames 2\n"
    "expect-state ad_01\n"
    "wait 2.5\n"
    "expect-state ad_02\n"
    "wait 2\n"
    "click BTN_AdClose\n"
    "frames 3\n";

// Without ads the loading screen waits for blink step 16 and opens the lobby on its own.
constexpr const char* kStartWithoutAd =
    "frames 2\n"
    "wait 4\n"
    "expect-state ad_01\n"
    "wait 1.5\n";

bool Clicked(const zedi::testing::ProgramResult& r) { return r.err.find("not visible") == std::string::npos; }

TEST(StartupRunTest, FirstStartLobbyTableLobbyAndAFishBought) {
  TempDir dir;

  // 1. First start: the loading screen writes the start credit, shows an ad, opens the lobby.
  auto r = RunZedi({"--headless", "--seed", "1", "--data-dir", dir.path()}, kStartWithAd);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["screen"], "GameMenu");
  EXPECT_EQ(r.summary["credit"], 10000);
  auto keys = StoredKeys(dir.path());
  EXPECT_EQ(keys["Korvisa_Credit"], "10000");
  EXPECT_FALSE(keys.count("MyFish")) << "nothing but the credit before the table or the room opened";

  // 2. Lobby to the table: one spin on every slot, collected, and back to the lobby.
  // Seed 6: the spin stops on a single symbol and wins 198.
  r = RunZedi({"--headless", "--seed", "6", "--ads", "none", "--data-dir", dir.path()},
              std::string(kStartWithoutAd) +
                  "click BTN_PlayZeDi\n"
                  "frames 2\n"
                  "expect-state PA_Play\n"
                  "expect-state PB_S1\n"
                  "click BTN_BetAll\n"
                  "click BTN_Start\n"
                  "expect-state PA_RunLight\n"
                  "wait 14\n"
                  "expect-state PA_Compare\n"
                  "expect-state PB_RunLight_OK\n"
                  "click BTN_WinScore\n"
                  "frames 2\n"
                  "expect-state Add_WinScore\n"
                  "wait 20\n"
                  "expect-state PA_Play\n"
                  "click BTN_GameExit\n"
                  "frames 2\n"
                  "click MyBTN_GO\n"
                  "frames 3\n"
                  "expect-state PA_WaitShowAds\n"
                  "click Fun_Btn_Next\n"
                  "frames 3\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["spins"], 1);
  EXPECT_EQ(r.summary["wins"], 1);
  EXPECT_EQ(r.summary["screen"], "GameMenu") << "no ad to wait for: straight to the lobby";
  const int after_table = 10000 - 792 + 198;
  EXPECT_EQ(r.summary["stored_credit"], after_table);
  EXPECT_EQ(r.summary["credit"], after_table) << "the fresh lobby reads what the table stored";
  keys = StoredKeys(dir.path());
  EXPECT_EQ(keys["Korvisa_Credit"], std::to_string(after_table));
  EXPECT_EQ(keys["Ads_cnt"], "18") << "the opening and the finished spin are two passes";
  EXPECT_EQ(keys["MyFish"], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0") << "the table's room stored the empty collection";

  // 3. The start-up keeps a credit above 999; the lobby opens the fish room, kind 6 (2500) is bought.
  r = RunZedi({"--headless", "--seed", "1", "--ads", "none", "--data-dir", dir.path()},
              std::string(kStartWithoutAd) +
                  "click BTN_FishRoom\n"
                  "frames 3\n"
                  "click Fun_BTN_Buy\n"
                  "frames 2\n"
                  "click Fun_Buy05\n"
                  "frames 2\n"
                  "click Fun_Btn_Yes\n"
                  "frames 2\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["screen"], "FishRoomUI");
  EXPECT_EQ(r.summary["credit"], after_table - 2500);
  EXPECT_EQ(r.summary["stored_credit"], after_table - 2500);
  keys = StoredKeys(dir.path());
  EXPECT_EQ(keys["Korvisa_Credit"], std::to_string(after_table - 2500));
  EXPECT_EQ(keys["MyFish"], "0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0");

  // 4. Out of the room: the shop panel closes first, then the lobby shows the room's credit.
  r = RunZedi({"--headless", "--ads", "none", "--data-dir", dir.path()},
              std::string(kStartWithoutAd) +
                  "click BTN_FishRoom\n"
                  "frames 3\n"
                  "click Fun_BTN_Buy\n"
                  "frames 2\n"
                  "click Fun_BTN_Exit\n"
                  "frames 2\n"
                  "click Fun_BTN_Exit\n"
                  "frames 3\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Clicked(r)) << r.err;
  EXPECT_EQ(r.summary["screen"], "GameMenu");
  EXPECT_EQ(r.summary["credit"], after_table - 2500);
  EXPECT_EQ(StoredKeys(dir.path())["MyFish"], "0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0") << "the fish stays owned";
}

TEST(StartupRunTest, LoadingStatesAreGoneOnceTheLobbyOpens) {
  TempDir dir;
  const auto r = RunZedi({"--headless", "--ads", "none", "--data-dir", dir.path()},
                         std::string(kStartWithoutAd) + "expect-state ad_01\n");
  EXPECT_EQ(r.exit_code, 1) << "the loading screen is destroyed with its state";
  EXPECT_NE(r.err.find("the flows are in []"), std::string::npos) << r.err;
  EXPECT_EQ(r.summary["screen"], "GameMenu");
}

}  // namespace
