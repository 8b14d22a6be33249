/*
 * Sets up the templates for the bonus round's bullet, net, coin popup and clock popup.
 * RegisterBonusPieces ties one builder to each resource path, and a builder gives the root it
 * receives a size, a sprite renderer and an animation script. Pictures are fetched through the
 * root's own world, and the script's frame settings are written here. The two popups share one
 * helper for their amount text.
 */
#include "bonus/Ani_Clock.h"
#include "bonus/Ani_Coin.h"
#include "bonus/Ani_Web.h"
#include "bonus/BonusNames.h"
#include "bonus/Bullet_Ani.h"
#include "content/art/art_paths.h"
#include "content/templates/bonus_templates.h"
#include "content/templates/ui_build.h"
#include "host/env.h"
#include "host/physics2d.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"

namespace content {
namespace {

host::Resources& Res(host::Object& o) { return o.world().env().resources; }

void BuildBullet(host::Object& root) {
  root.tag = bonus::kBulletTag;
  root.size = {24, 24};
  auto& r = root.Add<host::SpriteRenderer>();
  r.color = {1, 0.83f, 0.23f, 1};
  auto& c = root.Add<host::CircleCollider>();
  // The object is 24 across, so a radius of 9 keeps the hit circle 3 units inside its edge.
  c.radius = 9;
  c.body = host::BodyKind::kDynamic;
  c.filter = {.category = bonus::kGroupBullet, .mask = bonus::kBulletMeets};
  auto& b = root.Add<Bullet_Ani>();
  for (const char* p : art::kBullet) b.sprite.push_back(Res(root).GetSprite(p));
  b.tab = {0, 1, 2, 3};
  b.AniSpeed = 5;
  b.BulletSpeed = 9;
  // Shows the first picture from the start; front() needs art::kBullet to hold at least one path.
  r.sprite = b.sprite.front();
}

void BuildWeb(host::Object& root) {
  root.size = {96, 96};
  auto& r = root.Add<host::SpriteRenderer>();
  r.color = {0.9f, 0.93f, 0.95f, 0.8f};
  auto& w = root.Add<Ani_Web>();
  for (const char* p : art::kNet) w.Web_Spr.push_back(Res(root).GetSprite(p));
  w.Ani_S = 0;
  // The last valid index, not a count: four pictures would give 3. It follows the length of
  // art::kNet by itself.
  w.Ani_E = static_cast<int>(w.Web_Spr.size()) - 1;
  w.AniSpeed = 5;
}

// The text is a child placed 38 units above the popup's centre. It starts without a caption, and
// the caller keeps a pointer to it, so it must stay in place as long as the script uses it.
host::TextMesh& AddAmountText(host::Object& root, host::Color color) {
  host::Object& o = ui::MakeObject(root, "TM_Coin", {0, 38}, {120, 36});
  auto& t = o.Add<host::TextMesh>();
  t.font_size = 30;
  t.color = color;
  return t;
}

void BuildCoin(host::Object& root) {
  root.size = {44, 44};
  auto& r = root.Add<host::SpriteRenderer>();
  r.color = {0.99f, 0.77f, 0.1f, 1};
  auto& coin = root.Add<Ani_Coin>();
  for (const char* p : art::kCoinPopup) coin.Web_Spr.push_back(Res(root).GetSprite(p));
  coin.Ani_S = 0;
  coin.Ani_E = static_cast<int>(coin.Web_Spr.size()) - 1;
  coin.AniSpeed = 6;
  coin.TM_Coin = &AddAmountText(root, {1, 0.9f, 0.3f, 1});
}

void BuildClock(host::Object& root) {
  root.size = {44, 44};
  auto& r = root.Add<host::SpriteRenderer>();
  r.color = {0.98f, 0.69f, 0.02f, 1};
  r.sprite = Res(root).GetSprite(art::kClockPopup);
  auto& clock = root.Add<Ani_Clock>();
  clock.Ani_S = 0;
  // A fixed end, because this script gets one picture on the renderer and no list to count.
  clock.Ani_E = 5;
  clock.AniSpeed = 6;
  clock.TM_Coin = &AddAmountText(root, {0.6f, 1, 0.7f, 1});
}

}  // namespace

void RegisterBonusPieces(host::Resources& resources) {
  resources.AddTemplate(bonus::kBulletPath, BuildBullet);
  resources.AddTemplate(bonus::kWebPath, BuildWeb);
  resources.AddTemplate(bonus::kCoinPath, BuildCoin);
  resources.AddTemplate(bonus::kClockPath, BuildClock);
}

}  // namespace content
