/*
 * Builds the fish room's screen and the template of each fish kind. BuildFishRoom creates the
 * Cs_Ani_FishRoom script first, because the later steps store pointers to their texts, images and
 * panels in its fields and bind button presses to its methods. The shop, the purchase confirmation
 * and the message box follow, and last the swimming paths go into the world's shared path table.
 * Fish are separate templates whose size, place and pace are computed from the kind number.
 */
#include "content/templates/fish_room_ui.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "content/art/art_paths.h"
#include "content/art/shop_item.h"
#include "content/sound/sound_paths.h"
#include "content/templates/msg_tip.h"
#include "content/templates/ui_build.h"
#include "fishroom/Cs_Ani_Fish.h"
#include "fishroom/Cs_Ani_FishRoom.h"
#include "frontend/AmbientSound.h"
#include "frontend/Cs_MsgTip.h"
#include "host/env.h"
#include "host/paths.h"
#include "host/physics2d.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"

namespace content {
namespace {

using host::Color;
using host::Vec2;
using host::Vec3;

// The root sits at the screen's centre; children are placed in screen coordinates.
constexpr Vec2 kCentre{host::kScreenWidth / 2, host::kScreenHeight / 2};
// Turns screen coordinates into an offset from the root's centre, so At(kCentre.x, kCentre.y) is
// {0, 0}. Use it for children of the root only; those inside a panel or card take offsets from
// that parent.
Vec2 At(float x, float y) { return {x - kCentre.x, y - kCentre.y}; }

constexpr Color kBar{0.02f, 0.08f, 0.18f, 0.92f};
constexpr Color kGold{1.0f, 0.88f, 0.3f, 1};

constexpr Color kWhite{1, 1, 1, 1};  // painted sprites keep their own colours

// The language is read when the caption is built, so a later change of LanguageMode does not alter
// text already made through this. Mode 0 gives Chinese, every other value English.
const char* Label(const char* chinese, const char* english) { return GsData::LanguageMode == 0 ? chinese : english; }

const host::Sprite* Sprite(host::Object& o, const char* path) { return o.world().env().resources.GetSprite(path); }

// Swimming paths in screen coordinates, inside the water between the top and bottom bars.
const std::vector<std::vector<Vec3>>& SwimPaths() {
  // Order matters: BuildFishRoom names the paths by position, the first being "Path01". Inserting
  // one in the middle renames those after it.
  static const std::vector<std::vector<Vec3>> paths = {
      {{40, 650, 0}, {160, 520, 0}, {320, 690, 0}, {440, 560, 0}, {240, 420, 0}},
      {{440, 300, 0}, {300, 420, 0}, {160, 260, 0}, {40, 380, 0}, {240, 560, 0}},
      {{240, 740, 0}, {80, 560, 0}, {400, 440, 0}, {120, 300, 0}, {360, 200, 0}},
      {{60, 220, 0}, {200, 360, 0}, {300, 200, 0}, {420, 340, 0}, {260, 640, 0}},
      {{420, 700, 0}, {300, 560, 0}, {120, 640, 0}, {60, 460, 0}, {200, 300, 0}, {400, 420, 0}},
  };
  return paths;
}

// Fills the room's per-kind arrays by card index i, which is the kind less one, and leaves the
// finished panel hidden.
void BuildShop(host::Object& root, Cs_Ani_FishRoom& room) {
  host::Object& shop = ui::MakeObject(root, "BuyUI", At(240, 450), {460, 640});
  auto& back = shop.Add<host::Image>();
  back.sprite = Sprite(root, art::kShopPanel);
  // The panel takes touches itself, so they don't reach what lies beneath it.
  back.raycast_target = true;
  ui::MakeText(shop, "ShopTitle", {0, 295}, {440, 40}, Label("魚店", "Fish Shop"), 28, kGold, true);

  // A 4 x 4 grid of cards, kind 1 at the top left, the top row just below the title's
  // ribbon (which ends 64 pixels below the panel's top edge).
  constexpr Vec2 kCardSize{art::kShopItemWidth, art::kShopItemHeight};
  // Measured from the panel's centre: half its height of 640 is 320, less 64 for the ribbon and a
  // gap of 6, puts the top row's upper edge at 250. Changing the panel's height means changing the
  // 640 here too.
  constexpr float kFirstRowTop = 640.0f / 2 - 64 - 6, kRowPitch = kCardSize.y + 4;
  for (int i = 0; i < Cs_Ani_FishRoom::kKinds; ++i) {
    const std::string n = fmt::format("{:02d}", i);
    // Column is i % 4 and row is i / 4 in whole numbers. Card 5 is in column 1, row 1, so x is
    // -165 + 110 = -55 and y is one row pitch below the first row's centre.
    const Vec2 at{-165.0f + 110.0f * (i % 4), kFirstRowTop - kCardSize.y / 2 - kRowPitch * static_cast<float>(i / 4)};
    host::Object& card = ui::MakeObject(shop, "Card" + n, at, kCardSize);
    card.Add<host::Image>().sprite = Sprite(root, art::kShopItemFrame);
    room.Img_Fish[i] = &ui::MakeImage(card, "Img_Fish" + n, {0, 34}, {80, 56}, {1, 1, 1, 1});
    room.Img_Fish[i]->preserve_aspect = true;
    room.Txt_FishCoin[i] = &ui::MakeText(card, "Txt_FishCoin" + n, {0, -8}, {104, 24}, "0", 18, kGold, true);
    room.Txt_MyFish[i] = &ui::MakeText(card, "Txt_MyFish" + n, {36, 56}, {32, 22}, "0", 16);
    // Indexes 0 to 10, kinds 1 to 11, can be bought. Later kinds get a "Rare" caption instead, and
    // their Txt_Buy entry is not set here, so check it before use.
    if (i <= 10) {
      // The index is copied so that each button keeps its own card's number; the room is held by
      // reference and must outlive the button.
      auto handler = [&room, i] { room.DoBuyFish(i); };
      host::Button& buy = ui::MakeButton(card, "Fun_Buy" + n, {0, -46}, {88, 34}, kWhite,
                                         Cs_Ani_FishRoom::BuyLabel(false), handler, Sprite(root, art::kMsgBtnGo), 18);
      // Relies on MakeButton naming its caption child "Label"; the result is used unchecked, so a
      // rename there would break this line.
      room.Txt_Buy[i] = buy.object().Find("Label")->Get<host::Text>();
    } else {
      ui::MakeText(card, "Rare" + n, {0, -46}, {100, 30}, Label("稀有", "Rare"), 16, {0.7f, 0.8f, 1, 1});
    }
  }
  room.BuyUI = &shop;
  shop.SetActive(false);
}

// The dimmed backdrop fills the screen and takes touches, so the shop behind it can't be pressed
// while the question is up.
void BuildConfirmation(host::Object& root, Cs_Ani_FishRoom& room) {
  host::Object& confirm = ui::MakeObject(root, "DoBuyUI", {0, 0}, {host::kScreenWidth, host::kScreenHeight});
  auto& dim = confirm.Add<host::Image>();
  dim.color = {0, 0, 0, 0.55f};
  dim.raycast_target = true;
  host::Object& box = ui::MakeObject(confirm, "DoBuyBox", {0, 20}, {360, 320});
  box.Add<host::Image>().sprite = Sprite(root, art::kConfirmPanel);
  room.DoBuy_Fish = &ui::MakeImage(box, "DoBuy_Fish", {0, 70}, {160, 110}, {1, 1, 1, 1});
  room.DoBuy_Fish->preserve_aspect = true;
  room.DoBuy_Txt = &ui::MakeText(box, "DoBuy_Txt", {0, -20}, {320, 40}, "", 28, kGold, true);
  host::Button& yes = ui::MakeButton(box, "Fun_Btn_Yes", {-80, -100}, {130, 56}, kWhite, Label("確定", "Yes"),
                                     [&room] { room.Fun_Btn_Yes(); }, Sprite(root, art::kMsgBtnGo));
  room.Txt_Yes = yes.object().Find("Label")->Get<host::Text>();
  ui::MakeButton(box, "Fun_Btn_No", {80, -100}, {130, 56}, kWhite, Label("取消", "No"), [&room] { room.Fun_Btn_No(); },
                 Sprite(root, art::kMsgBtnNo));
  room.DoBuyUI = &confirm;
}

}  // namespace

void BuildFishRoom(host::Object& root) {
  // Drawn beneath any screen opened beside it: the play table keeps its room under itself.
  root.layer = -1;
  root.position = {kCentre.x, kCentre.y, 0};
  root.size = {host::kScreenWidth, host::kScreenHeight};

  auto& room = root.Add<Cs_Ani_FishRoom>();
  root.Add<AmbientSound>().clip = sound::kWater;
  room.Fish_Coin = kFishPrices;
  host::Image& water = ui::MakeImage(root, "Water", {0, 0}, {host::kScreenWidth, host::kScreenHeight}, kWhite,
                                     Sprite(root, art::kAquariumBackground));
  room.FishTank = &water.object();

  ui::MakeImage(root, "TopBar", At(240, 815), {host::kScreenWidth, 70}, kBar);
  ui::MakeText(root, "CreditLabel", At(110, 815), {140, 40}, Label("金幣", "Credit"), 24, {0.8f, 0.85f, 1, 1});
  room.Txt_Credit = &ui::MakeText(root, "Txt_Credit", At(300, 815), {260, 50}, "0", 32, kGold, true);

  ui::MakeImage(root, "BottomBar", At(240, 45), {host::kScreenWidth, 90}, kBar);
  ui::MakeButton(root, "Fun_BTN_Buy", At(90, 45), {140, 60}, kWhite, Label("商店", "Shop"),
                 [&room] { room.Fun_BTN_Buy(); }, Sprite(root, art::kMsgBtnOk));
  ui::MakeButton(root, "Fun_BTN_GetCoin", At(240, 45), {140, 60}, kWhite,
                 Label("免費金幣", "Free Chips"), [&room] { room.Fun_BTN_GetCoin(); }, Sprite(root, art::kBtnCollect));
  ui::MakeButton(root, "Fun_BTN_Exit", At(390, 45), {140, 60}, kWhite, Label("離開", "Exit"),
                 [&room] { room.Fun_BTN_Exit(); }, Sprite(root, art::kMsgBtnNo));

  BuildShop(root, room);
  BuildConfirmation(root, room);

  // Made after the shop and the confirmation, so that it comes later among the root's children
  // than both.
  host::Object& tip = BuildMsgTip(root);
  room.Tip = &tip;
  room.Js_Tip = tip.Get<Cs_MsgTip>();
  // The offer's GO ("Yes") starts the video after the box has closed, as the player asked.
  if (auto* go = room.Js_Tip->Btn_GO->Get<host::Button>()) {
    // This assignment replaces whatever handler the button had, so it must call MyBTN_GO itself.
    // The mode is read before that call, so the decision rests on what the box was offering when
    // pressed, whatever closing it changes.
    go->on_click = [&room, box = room.Js_Tip] {
      const bool offer = box->Go_Mode == Cs_MsgTip::kAdsPoint;
      box->MyBTN_GO();
      if (offer) room.Fun_BTN_GetCoin();
    };
  }

  host::Paths& paths = root.world().env().paths;
  const auto& swim = SwimPaths();
  // Names count from 1 with two digits: index 0 becomes "Path01" and index 4 "Path05".
  for (size_t i = 0; i < swim.size(); ++i) paths.Add(fmt::format("Path{:02d}", i + 1), swim[i]);
}

// Derives everything from k, the kind counted from 0. Kind 6 has k = 5, so it starts at x = -180 +
// 120 = -60 and y = -250 + 12 = -238.
void BuildFish(host::Object& root, int kind) {
  // Every kind its own pace: small fish dart and flicker, big ones cruise.
  const int k = kind - 1;
  root.tag = "Fish";
  root.position = {-180.0f + 24.0f * k, -250.0f + 12.0f * (k % 4), 0};
  root.size = {72, 48};
  // Each kind is 0.03 larger than the one before: kind 1 is 0.8 and kind 11 is 1.1.
  const float size = 0.8f + 0.03f * k;
  root.scale = {size, size, 1};
  root.Add<host::SpriteRenderer>();
  auto& body = root.Add<host::CircleCollider>();
  body.radius = 22;
  auto& fish = root.Add<Cs_Ani_Fish>();
  fish.Fish_Type = kind;
  // Stepping by 7 modulo 9 gives the first nine kinds nine different values in a scattered order:
  // 5, 12, 10, 8 and so on. From the tenth kind they repeat.
  fish.AniSpeed = 5 + (k * 7) % 9;             // 5..13 hundredths of a second a picture
  // Speed falls by 5 a kind, while the k % 3 term lifts two in every three: kinds 1 to 4 get 120,
  // 123, 126 and 105.
  fish.MoveSpeed = 120.0f - 5.0f * k + 8.0f * (k % 3);  // 45..136 pixels a second
}

// Kinds start at 1, so the first path is "Prefabs/Fish01". Each builder holds its own copy of the
// kind, as the loop variable is gone when the template is built later.
void RegisterFishRoom(host::Resources& resources) {
  resources.AddTemplate("Prefabs/FishRoomUI", BuildFishRoom);
  for (int kind = 1; kind <= Cs_Ani_FishRoom::kKinds; ++kind)
    resources.AddTemplate(fmt::format("Prefabs/Fish{:02d}", kind), [kind](host::Object& root) { BuildFish(root, kind); });
}

}  // namespace content
