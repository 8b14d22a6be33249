#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "frontend/MyLobby.h"
#include "rules/GsData.h"
#include "tests/frontend/screen_fixture.h"

namespace zedi::testing {
namespace {

class LobbyTest : public ScreenTest {
 protected:
  MyLobby* OpenLobby() {
    StartAds();
    host::Object* screen = Open("Prefabs/GameMenu");
    RunFrames(1);
    return screen ? screen->Get<MyLobby>() : nullptr;
  }
  // Which network the last free-coins press started: 'B', 'A' or '-'; resets the traces.
  char PressFreeCoins() {
    VideoAdsInfo::Ads_Flow = "";
    EXPECT_TRUE(Click("BTN_FreeCoins"));
    char used = '-';
    if (VideoAdsInfo::Ads_Flow == "ShowRewardAds") used = 'B';
    if (AdmobInfo::IsVideoLoaded == "Show") used = 'A';
    return used;
  }
};

TEST_F(LobbyTest, ShowsTheStoredCreditUngrouped) {
  SetStoredCredit(10000);
  ASSERT_NE(OpenLobby(), nullptr);
  EXPECT_EQ(TextOf("Txt_MyCoins"), "10000");
  EXPECT_EQ(GsData::MyCoins, 10000);
}

// A screen opened beneath a full-screen ad (the lobby behind the ad the table left with)
// shows its real credit from its first frame, not its template's "0", though it waits.
TEST_F(LobbyTest, AScreenOpenedBeneathAnAdShowsItsCreditAtOnce) {
  struct Case {
    const char* screen;
    const char* credit_text;
    const char* shown;
  } cases[] = {
      {"Prefabs/GameMenu", "Txt_MyCoins", "4321"},
      {"Prefabs/FishRoomUI", "Txt_Credit", "4,321"},
      {"Prefabs/PlayZeDi_UI02", "Txt_Credit", "4321"},
  };
  StartAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    SetStoredCredit(4321);
    host::Object& ad = world().CreateObject("Ad");
    ad.layer = 1000;
    ad.modal = true;
    host::Object* screen = Open(c.screen);
    ASSERT_NE(screen, nullptr);
    auto shown = [&] { return screen->Find(c.credit_text)->Get<host::Text>()->text; };
    RunFrames(2);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_TRUE(world().PausedBeneathModal(*screen));
    world().Destroy(&ad);
    RunFrames(2);
    EXPECT_EQ(shown(), c.shown);
    world().Close(screen);
    RunFrames(1);
  }
}

TEST_F(LobbyTest, RewardsArePaidOnlyOnceFreeCoinsWasPressed) {
  SetStoredCredit(4321);  // as the table left it
  GsData::LanguageMode = 1;
  ASSERT_NE(OpenLobby(), nullptr);
  VideoAdsInfo::Ads_Flow = "ShowAds_OK";
  RunFrames(5);
  EXPECT_EQ(GsData::MyCoins, 4321) << "no reward before the button was ever pressed";
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowAds_OK");

  // No video anywhere: the notice, and from now on rewards are the lobby's.
  EXPECT_EQ(PressFreeCoins(), '-');
  EXPECT_EQ(Ads::Ads_mode, "Coins");
  EXPECT_TRUE(Active("Tip"));
  EXPECT_EQ(TextOf("Tx_Note"), "Sorry！No Ad Video. \n\nPlease try again later!");
  Click("MyBTN_OK");

  VideoAdsInfo::Ads_Flow = "ShowAds_OK";
  RunFrames(1);
  EXPECT_EQ(GsData::MyCoins, 4621);
  EXPECT_EQ(StoredCredit(), 4621);
  EXPECT_EQ(TextOf("Txt_MyCoins"), "4621");
  EXPECT_TRUE(Active("Tip"));
  EXPECT_EQ(TextOf("Tx_Note"), "+ 300 \n\n$：4621");
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "");
}

TEST_F(LobbyTest, TwoPendingRewardsArePaidOnePerFrame) {
  SetStoredCredit(10000);
  ASSERT_NE(OpenLobby(), nullptr);
  Ads::Ads_mode = "Coins";
  VideoAdsInfo::Ads_Flow = "ShowAds_OK";
  AdmobInfo::IsVideoShowed = "Show_Ok";
  RunFrames(1);
  EXPECT_EQ(GsData::MyCoins, 10300);
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "Show_Ok");
  RunFrames(1);
  EXPECT_EQ(GsData::MyCoins, 10600);
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
  EXPECT_EQ(StoredCredit(), 10600);
  RunFrames(3);
  EXPECT_EQ(GsData::MyCoins, 10600);
}

TEST_F(LobbyTest, BothNetworksReadyAlternateStartingWithBInEachLobby) {
  MyLobby* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  SetRewardedReady(true);
  std::string used;
  for (int press = 0; press < 4; ++press) {
    AdmobInfo::IsVideoLoaded = "Yes";
    used += PressFreeCoins();
  }
  EXPECT_EQ(used, "BABA");

  // A fresh lobby starts over with network B.
  AdmobInfo::IsVideoLoaded = "Yes";
  ASSERT_EQ(PressFreeCoins(), 'B');
  ASSERT_TRUE(Click("BTN_FishRoom"));
  RunFrames(1);
  ASSERT_TRUE(Click("Fun_BTN_Exit"));
  RunFrames(1);
  AdmobInfo::IsVideoLoaded = "Yes";
  SetRewardedReady(true);  // the silent network refused the shows above, so the unit was reloading
  EXPECT_EQ(PressFreeCoins(), 'B');
}

TEST_F(LobbyTest, OneNetworkReadyLeavesTheAlternationAlone) {
  MyLobby* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  for (int press = 0; press < 3; ++press) {
    AdmobInfo::IsVideoLoaded = "Yes";
    EXPECT_EQ(PressFreeCoins(), 'A');
    EXPECT_EQ(lobby->Ads_mode, 0);
  }
  AdmobInfo::IsVideoLoaded = "Failed";
  SetRewardedReady(true);
  for (int press = 0; press < 2; ++press) EXPECT_EQ(PressFreeCoins(), 'B');
  EXPECT_EQ(lobby->Ads_mode, 0);
  EXPECT_FALSE(Active("Tip"));
}

TEST_F(LobbyTest, ScreenButtonsReplaceTheLobby) {
  for (const auto& [button, screen] : {std::pair{"BTN_FishRoom", "FishRoomUI"}, std::pair{"BTN_PlayZeDi", "PlayZeDi_UI02"}}) {
    SCOPED_TRACE(button);
    Restart();
    SilenceNetworks();
    ASSERT_NE(OpenLobby(), nullptr);
    ASSERT_TRUE(Click(button));
    RunFrames(1);
    EXPECT_EQ(Find("GameMenu"), nullptr);
    EXPECT_NE(Find(screen), nullptr);
  }
}

// With no browser to take a store page, the press says so instead of doing nothing visible:
// a launcher that cannot start says it at once, one that starts and fails a moment later.
TEST_F(LobbyTest, AStorePageThatCannotBeOpenedSaysSo) {
  struct Case {
    const char* launcher;
    const char* button;
  } cases[] = {
      {"zedi-test-no-such-launcher", "BTN_Down_Zandri"},
      {"zedi-test-no-such-launcher", "BTN_MoreGame"},
      {"false", "BTN_Down_Zandri"},  // starts, then exits with an error
  };
  GsData::LanguageMode = 1;
  ASSERT_NE(OpenLobby(), nullptr);
  game().app().SetUrlLauncher(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.launcher) + " " + c.button);
    game().app().SetUrlLauncherProgram(c.launcher);
    ASSERT_TRUE(Click(c.button));
    // The launcher is a real process: give it real time to end, a frame at a time.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Active("Tip") && std::chrono::steady_clock::now() < give_up) {
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(Active("Tip"));
    EXPECT_EQ(TextOf("Tx_Note"), "The page could not be opened.");
    ASSERT_TRUE(Click("MyBTN_OK"));
    RunFrames(2);
    EXPECT_FALSE(Active("Tip")) << "one failure, one notice";
  }
}

TEST_F(LobbyTest, StorePagesAndQuit) {
  ASSERT_NE(OpenLobby(), nullptr);
  ASSERT_TRUE(Click("BTN_MoreGame"));
  ASSERT_TRUE(Click("BTN_Down_Zandri"));
  EXPECT_EQ(game().app().OpenedUrls(), (std::vector<std::string>{ZEDI_STORE_MAKER_URL, ZEDI_STORE_GAME_URL}));
  RunFrames(2);
  EXPECT_FALSE(Active("Tip")) << "a page handed on is no fault";
  EXPECT_FALSE(game().app().QuitRequested());
  ASSERT_TRUE(Click("BTN_QUIT"));
  EXPECT_TRUE(game().app().QuitRequested());
}

}  // namespace
}  // namespace zedi::testing
