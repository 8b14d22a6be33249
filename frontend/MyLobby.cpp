/*
 * Keeps the credit in GsData::MyCoins, the store and the label in step, and leads to the other
 * screens and store pages. A free-coins press only asks for a video and marks the request as the
 * lobby's; Tick then polls the ad code's static result strings and pays when one reports success.
 * The message box serves rewards, missing videos and pages that did not open.
 */
#include "frontend/MyLobby.h"

#include <string>

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "ads/VideoAdsInfo.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/app.h"
#include "host/env.h"
#include "host/prefs.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "rules/CreditMath.h"

namespace {

constexpr const char* kCreditKey = "Korvisa_Credit";
constexpr const char* kCoinsMode = "Coins";
constexpr const char* kMakerPageUrl = ZEDI_STORE_MAKER_URL;
constexpr const char* kOtherGameUrl = ZEDI_STORE_GAME_URL;

}  // namespace

void MyLobby::OnStart() {
  // With no stored credit, the value already in memory stays.
  GsData::MyCoins = env().prefs.GetInt(kCreditKey, GsData::MyCoins);
  if (Txt_MyCoins) Txt_MyCoins->text = std::to_string(GsData::MyCoins);
}

void MyLobby::Tick() {
  Check_Ads_Coins();
  if (env().app.TakeUrlFailure()) PageNotOpened();
}

void MyLobby::OpenScreen(const char* template_path) {
  // Without the screen to go to, the lobby stays rather than leaving nothing on screen.
  if (!world().OpenScreen(template_path)) return;
  world().Close(&object());
}

void MyLobby::BTN_PlayZeDi() { OpenScreen("Prefabs/PlayZeDi_UI02"); }
void MyLobby::BTN_FishRoom() { OpenScreen("Prefabs/FishRoomUI"); }
void MyLobby::BTN_QUIT() { env().app.Quit(); }
void MyLobby::BTN_MoreGame() { OpenPage(kMakerPageUrl); }
void MyLobby::BTN_Down_Zandri() { OpenPage(kOtherGameUrl); }

void MyLobby::OpenPage(const char* url) {
  // A refusal known at once is told here; one reported later is picked up by Tick.
  if (!env().app.OpenUrl(url)) PageNotOpened();
}

// Without a browser a press would do nothing visible, as if the button were dead.
void MyLobby::PageNotOpened() {
  if (MsgTip) MsgTip->SetActive(true);
  if (Cs_Tip) ShowTip(*Cs_Tip, tip_messages::LobbyPageNotOpened());
}

void MyLobby::BTN_FreeCoins() {
  const bool b_ready = Ads::MyVideoADS && Ads::MyVideoADS->IsReady();
  const bool a_ready = AdmobInfo::IsVideoLoaded == "Yes";
  if (b_ready && a_ready) {
    // The turn starts at 0, so the first press with both ready goes to Ads::MyVideoADS and the
    // second to AdmobInfo. A press with just one ready leaves the turn as it was.
    if (Ads_mode != 0) {
      AdmobInfo::IsVideoLoaded = "Show";
      Ads_mode = 0;
    } else {
      Ads::MyVideoADS->ShowRewardedAd();
      Ads_mode = 1;
    }
  } else if (b_ready) {
    Ads::MyVideoADS->ShowRewardedAd();
  } else if (a_ready) {
    AdmobInfo::IsVideoLoaded = "Show";
  } else {
    if (MsgTip) MsgTip->SetActive(true);
    if (Cs_Tip) ShowTip(*Cs_Tip, tip_messages::LobbyNoVideo());
  }
  // This static string is not the member Ads_mode, which holds the turn. Check_Ads_Coins ignores
  // every result until it is set.
  Ads::Ads_mode = kCoinsMode;
}

void MyLobby::Check_Ads_Coins() {
  if (Ads::Ads_mode != kCoinsMode) return;
  if (VideoAdsInfo::Ads_Flow == "ShowAds_OK") {
    // The flag must be cleared, or the next frame would pay again. If both flags are up, this one
    // is paid now and the other on the next frame.
    VideoAdsInfo::Ads_Flow = "";
    PayReward();
  } else if (AdmobInfo::IsVideoShowed == "Show_Ok") {
    PayReward();
    AdmobInfo::IsVideoShowed = "";
  }
}

void MyLobby::PayReward() {
  // The addition comes first because the message, the store and the label all read the new total:
  // 1200 is shown and saved as 1500.
  GsData::MyCoins = rules::SaturatingAdd(GsData::MyCoins, kRewardCoins);
  if (MsgTip) MsgTip->SetActive(true);
  if (Cs_Tip) ShowTip(*Cs_Tip, tip_messages::LobbyReward(GsData::MyCoins));
  env().prefs.SetInt(kCreditKey, GsData::MyCoins);
  env().prefs.Save();
  if (Txt_MyCoins) Txt_MyCoins->text = std::to_string(GsData::MyCoins);
}
