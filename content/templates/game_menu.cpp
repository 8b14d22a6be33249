#include "content/templates/game_menu.h"

#include "content/art/art_paths.h"
#include "content/sound/sound_paths.h"
#include "content/templates/msg_tip.h"
#include "content/templates/ui_build.h"
#include "frontend/AmbientSound.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/MyLobby.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"

namespace content {
namespace {

using host::Color;

constexpr Color kWhite{1, 1, 1, 1};  // painted sprites keep their own colours

constexpr int kNarrowLabel = 19;  // the pair of narrow buttons: their labels clear the plates' rounded ends

const char* Label(const char* chinese, const char* english) { return GsData::LanguageMode == 0 ? chinese : english; }

const host::Sprite* Sprite(host::Object& root, const char* path) { return root.world().env().resources.GetSprite(path); }

}  // namespace

void BuildGameMenu(host::Object& root) {
  root.position = {host::kScreenWidth / 2, host::kScreenHeight / 2, 0};
  root.size = {host::kScreenWidth, host::kScreenHeight};
  ui::MakeImage(root, "Background", {0, 0}, {host::kScreenWidth, host::kScreenHeight}, kWhite,
                Sprite(root, art::kLobbyBackground));
  ui::MakeText(root, "Title", {0, 320}, {440, 80}, "ZeDi", 64, {1.0f, 0.85f, 0.2f, 1}, true);
  ui::MakeImage(root, "CoinsFrame", {0, 220}, {320, 64}, kWhite, Sprite(root, art::kMeterBack));
  host::Text& coins = ui::MakeText(root, "Txt_MyCoins", {20, 220}, {260, 56}, "0", 34, {1.0f, 0.9f, 0.3f, 1}, true);
  ui::MakeText(root, "CoinsLabel", {-125, 220}, {60, 56}, "$", 34, {1.0f, 0.9f, 0.3f, 1}, true);

  auto& lobby = root.Add<MyLobby>();
  root.Add<AmbientSound>().clip = sound::kAmbient;
  lobby.Txt_MyCoins = &coins;
  ui::MakeButton(root, "BTN_PlayZeDi", {0, 100}, {300, 80}, kWhite, Label("開始遊戲", "Play"),
                 [&lobby] { lobby.BTN_PlayZeDi(); }, Sprite(root, art::kLobbyBtnPlay), 30);
  ui::MakeButton(root, "BTN_FishRoom", {0, 0}, {300, 80}, kWhite, Label("水族館", "Fish Room"),
                 [&lobby] { lobby.BTN_FishRoom(); }, Sprite(root, art::kLobbyBtnFishRoom), 30);
  ui::MakeButton(root, "BTN_FreeCoins", {0, -100}, {300, 80}, kWhite, Label("免費金幣", "Free Coins"),
                 [&lobby] { lobby.BTN_FreeCoins(); }, Sprite(root, art::kLobbyBtnFreeCoins), 30);
  ui::MakeButton(root, "BTN_MoreGame", {-80, -210}, {145, 60}, kWhite, Label("更多遊戲", "More Games"),
                 [&lobby] { lobby.BTN_MoreGame(); }, Sprite(root, art::kLobbyBtnMoreGames), kNarrowLabel);
  ui::MakeButton(root, "BTN_Down_Zandri", {80, -210}, {145, 60}, kWhite, Label("水族遊戲", "Aquarium"),
                 [&lobby] { lobby.BTN_Down_Zandri(); }, Sprite(root, art::kLobbyBtnOtherGame), kNarrowLabel);
  ui::MakeButton(root, "BTN_QUIT", {0, -320}, {200, 60}, kWhite, Label("離開", "Quit"), [&lobby] { lobby.BTN_QUIT(); },
                 Sprite(root, art::kLobbyBtnQuit));

  host::Object& tip = BuildMsgTip(root);
  lobby.MsgTip = &tip;
  lobby.Cs_Tip = tip.Get<Cs_MsgTip>();
}

void RegisterGameMenu(host::Resources& resources) { resources.AddTemplate("Prefabs/GameMenu", BuildGameMenu); }

}  // namespace content
