#include <string>

#include "bonus/BonusNames.h"
#include "bonus/Bom_Ani.h"
#include "bonus/PlayFishUI.h"
#include "content/art/art_paths.h"
#include "content/templates/bonus_templates.h"

#include "rules/GsData.h"
#include "content/templates/ui_build.h"
#include "host/env.h"
#include "host/physics2d.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"

namespace content {
namespace {

using host::Vec2;

// The root sits at the screen's centre (the table slides it there); children are placed in
// screen coordinates.
constexpr Vec2 kCentre{host::kScreenWidth / 2, host::kScreenHeight / 2};
Vec2 At(float x, float y) { return {x - kCentre.x, y - kCentre.y}; }

constexpr float kWallThickness = 16;
constexpr float kTopBarHeight = 64;
constexpr int kHudLayer = 1;  // above the targets' sets (roots of layer 0), below message boxes and ads

void AddWall(host::Object& root, const char* name, Vec2 at, Vec2 size) {
  host::Object& wall = ui::MakeObject(root, name, At(at.x, at.y), size);
  auto& c = wall.Add<host::BoxCollider>();
  c.size = size;
  c.body = host::BodyKind::kStatic;
  c.filter = {.category = bonus::kGroupWall, .mask = bonus::kGroupBullet};
}

host::Object& AddGunPicture(host::Object& cannon, const char* name, const char* sprite_path) {
  host::Object& o = ui::MakeObject(cannon, name, {0, 30}, {72, 105});
  auto& r = o.Add<host::SpriteRenderer>();
  r.sprite = cannon.world().env().resources.GetSprite(sprite_path);
  r.color = {0.6f, 0.65f, 0.7f, 1};
  return o;
}

}  // namespace

void BuildBonusRound(host::Object& root) {
  host::Resources& res = root.world().env().resources;
  root.position = {kCentre.x, kCentre.y, 0};
  root.size = {host::kScreenWidth, host::kScreenHeight};
  auto& round = root.Add<PlayFishUI>();
  const bool english = GsData::LanguageMode != 0;  // the captions speak the game's language

  // The sea covers the table beneath and keeps its buttons from taking touches.
  ui::MakeImage(root, "Bg", {0, 0}, {host::kScreenWidth, host::kScreenHeight}, {0.04f, 0.31f, 0.48f, 1},
                res.GetSprite(art::kSeaBackground))
      .raycast_target = true;
  // The top bar and the exit button draw above every target, popup, net and bullet: targets
  // swim beneath them, and a touch on the exit always reaches it.
  host::Object& hud = ui::MakeObject(root, "Hud", {0, 0}, {0, 0});
  hud.layer = kHudLayer;
  ui::MakeImage(hud, "TopBar", At(240, host::kScreenHeight - kTopBarHeight / 2), {host::kScreenWidth, kTopBarHeight},
                {1, 1, 1, 1}, res.GetSprite(art::kBonusTopBar));
  ui::MakeText(hud, "Txt_ScoreLabel", At(62, 822), {100, 40}, english ? "SCORE" : "分數", 22, {0.7f, 0.85f, 1, 1});
  round.Txt_WinScore = &ui::MakeText(hud, "Txt_WinScore", At(160, 822), {130, 44}, "0", 32, {1, 0.85f, 0.25f, 1}, true);
  // The party's multiplier beside the score: what the score will be worth at the table.
  round.Txt_Rate = &ui::MakeText(hud, "Txt_Rate", At(248, 822), {52, 40}, "", 26, {1, 0.55f, 0.2f, 1}, true);
  ui::MakeText(hud, "Txt_TimeLabel", At(318, 822), {90, 40}, english ? "TIME" : "時間", 22, {0.7f, 0.85f, 1, 1});
  round.Txt_Time = &ui::MakeText(hud, "Txt_Time", At(402, 822), {100, 44}, "0", 32, {0.6f, 1, 0.7f, 1}, true);
  round.Txt_Ready = &ui::MakeText(root, "Txt_Ready", At(240, 500), {440, 90}, english ? "READY" : "準備", 64, {1, 1, 1, 1}, true);
  round.Txt_Go = &ui::MakeText(root, "Txt_Go", At(240, 410), {440, 100}, english ? "GO!" : "開始！", 80, {1, 0.8f, 0.2f, 1}, true);

  // The play area: the walls bullets bounce off, and the surface the cannon's touch ray meets.
  const float top = host::kScreenHeight - kTopBarHeight;
  AddWall(root, bonus::kWallTop, {240, top - kWallThickness / 2}, {host::kScreenWidth, kWallThickness});
  AddWall(root, bonus::kWallBottom, {240, kWallThickness / 2}, {host::kScreenWidth, kWallThickness});
  AddWall(root, bonus::kWallLeft, {kWallThickness / 2, 427}, {kWallThickness, host::kScreenHeight});
  AddWall(root, bonus::kWallRight, {host::kScreenWidth - kWallThickness / 2, 427}, {kWallThickness, host::kScreenHeight});
  host::Object& surface = ui::MakeObject(root, "TouchArea", At(240, 440), {host::kScreenWidth, 680});
  auto& touch = surface.Add<host::BoxCollider>();
  touch.size = surface.size;
  touch.body = host::BodyKind::kStatic;
  touch.filter = {.category = bonus::kGroupTouch, .mask = 0};  // for the ray only

  // A round turret centred on the cannon's pivot: the cannon turns on it and never off it.
  ui::MakeImage(root, "Boom_Base", At(240, 44), {100, 100}, {1, 1, 1, 1}, res.GetSprite(art::kCannonTurret));
  host::Object& cannon = ui::MakeObject(root, "Boom", At(240, 44), {0, 0});
  auto& gun = cannon.Add<Bom_Ani>();
  gun.Gun[0] = &AddGunPicture(cannon, "Gun_Rest", art::kCannonRest);
  gun.Gun[1] = &AddGunPicture(cannon, "Gun_Fire", art::kCannonFire);
  gun.Gun[1]->SetActive(false);
  gun.Bullet_Fire = &ui::MakeObject(cannon, "Bullet_Fire", {0, 80}, {0, 0});
  round.Boom = &cannon;

  host::Button& exit = ui::MakeButton(hud, "BTN_Exit", At(240, 330), {220, 76}, {1, 1, 1, 1}, english ? "EXIT" : "離開",
                                      [&round] { round.Fun_BTN_Exit(); }, res.GetSprite(art::kBtnRoundExit), 30);
  round.BTN_Exit = &exit.object();

  // The keys' and pads' aim draws above the targets and below the top bar: in the bar's
  // layer, just before it. Made last so the round's other objects keep their ids.
  host::Object& aim = ui::MakeImage(root, bonus::kAimMarker, At(240, 600), {56, 56}, {1, 1, 1, 1},
                                    res.GetSprite(art::kAimMarker)).object();
  aim.layer = kHudLayer;
  aim.SetSiblingIndex(hud.SiblingIndex());
  aim.SetActive(false);  // the player's input moves and shows it

  // Shown only while a round opened under auto-play waits for the player. Made after the aim
  // for the same reason.
  host::Text& tap = ui::MakeText(root, "Txt_TapToStart", At(240, 400), {440, 64}, english ? "Tap to start" : "點擊開始",
                                 44, {1, 1, 1, 1}, true);
  tap.object().SetActive(false);
  round.Txt_TapToStart = &tap.object();
}

void RegisterBonusTemplates(host::Resources& resources) {
  resources.AddTemplate(bonus::kRoundPath, BuildBonusRound);
  RegisterBonusSets(resources);
  RegisterBonusPieces(resources);
}

}  // namespace content
