#pragma once
// The lobby: shows the credit, opens the play table or the fish room, pays 300 for a watched
// rewarded video (alternating the two networks when both have one), opens the maker's store
// pages, and quits.

#include <cstdint>

#include "host/object.h"

namespace host {
class Text;
}

class Cs_MsgTip;

class MyLobby : public host::Component {
 public:
  static constexpr int32_t kRewardCoins = 300;

  host::Text* Txt_MyCoins = nullptr;  // the credit, plain decimal digits
  host::Object* MsgTip = nullptr;     // the lobby's message box panel
  Cs_MsgTip* Cs_Tip = nullptr;
  int32_t Ads_mode = 0;               // next free coins when both networks are ready: 0 B, 1 A

  // Buttons
  void BTN_PlayZeDi();     // the play table replaces the lobby
  void BTN_FishRoom();     // the fish room replaces the lobby
  void BTN_QUIT();         // asks the host to quit
  // The two store pages; when no browser takes one, the message box says so.
  void BTN_MoreGame();     // the maker's list of games (build setting ZEDI_STORE_MAKER_URL)
  void BTN_Down_Zandri();  // one other game's page (build setting ZEDI_STORE_GAME_URL)
  void BTN_FreeCoins();    // starts a rewarded video, or says none is available

  void Check_Ads_Coins();  // pays at most one reward flag a frame, once free coins were asked for

 protected:
  void OnStart() override;  // the stored credit into GsData::MyCoins and on screen
  void Tick() override;     // Check_Ads_Coins; a page the browser reported it could not open

 private:
  void OpenScreen(const char* template_path);
  void PayReward();
  void OpenPage(const char* url);
  void PageNotOpened();
};
