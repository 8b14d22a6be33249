#include "fishroom/Cs_Ani_Fish.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "bonus/FishData.h"
#include "host/contact.h"
#include "host/env.h"
#include "host/log.h"
#include "host/paths.h"
#include "host/random.h"
#include "host/time.h"
#include "host/tween.h"
#include "host/ui.h"
#include "host/world.h"

namespace {

constexpr const char* kBulletTag = "Bullet";

}  // namespace

void Cs_Ani_Fish::OnStart() {
  if (!fishobj) fishobj = &object();
  renderer_ = fishobj->Get<host::SpriteRenderer>();
  Ani_inx = 0;
  Ani_S = 0;
  Ani_E = FishData::IsKind(Fish_Type) ? FishData::Spr_Fish_cnt[Fish_Type - 1] : 0;
  ShowPicture();
  BackPosition = fishobj->WorldPosition();
  BackAngle = 0;
  moveok();
}

void Cs_Ani_Fish::moveok() {
  // Pure decoration: its draws come from a stream of their own, so a lap's length (turbo, a
  // slow spin) never moves the machine's next results.
  const int n = env().decor.Range(1, kPaths + 1);
  const std::string name = "Path0" + std::to_string(n);
  std::vector<host::Vec3> points = env().paths.Get(name);
  if (points.size() < static_cast<size_t>(kBentPoints)) {
    // A room without its paths leaves the fish where it stands rather than spinning on nothing.
    if (!warned_path_) env().log.Warn("fish path " + name + " has fewer than 4 points; the fish stays put");
    warned_path_ = true;
    return;
  }
  host::RandomSource& random = env().decor;
  points[0].x += 10.0f * random.Range(-10, 10);
  points[1].y += 20.0f * random.Range(-10, 10);
  points[2].y += 20.0f * random.Range(-10, 10);
  points[3].y += 10.0f * random.Range(-10, 10);
  env().tweens.MovePath(*fishobj, std::move(points), MoveSpeed, host::Ease::kLinear, [this] { moveok(); });
}

void Cs_Ani_Fish::Tick() {
  if (CtrlTime < AniSpeed) {
    CtrlTime += static_cast<float>(env().clock.Delta() * 100.0);
    return;
  }
  CtrlTime = 0;
  if (Ani_E > 0) {
    Ani_inx += 1;
    if (Ani_inx >= Ani_E) Ani_inx = Ani_S;
    ShowPicture();
  }
  const host::Vec3 now = fishobj->WorldPosition();
  const float a = static_cast<float>(std::atan2(BackPosition.x - now.x, BackPosition.y - now.y) * 180.0 /
                                     std::numbers::pi);
  fishobj->euler.z += BackAngle - a;
  BackPosition = now;
  BackAngle = a;
}

void Cs_Ani_Fish::ShowPicture() {
  if (renderer_ && FishData::IsKind(Fish_Type) && Ani_inx < FishData::kSlots)
    renderer_->sprite = FishData::Spr_Fish[Fish_Type - 1][Ani_inx];
}

void Cs_Ani_Fish::OnContact(const host::Contact& contact) {
  if (contact.other_tag != kBulletTag) return;
  world().Destroy(contact.other);
  world().Destroy(fishobj ? fishobj : &object());
}
