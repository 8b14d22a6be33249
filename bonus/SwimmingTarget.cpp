/*
 * Moves a target lap by lap with path tweens, while Tick steps its picture and turns it by the
 * change in its heading. Each finished lap starts the next through moveok. Bullet contacts count
 * NeedHit_Time down and either swell the target or pay and destroy it, with the payment and popup
 * supplied by the virtual methods.
 */
#include "bonus/SwimmingTarget.h"

#include <fmt/format.h>

#include <cmath>

#include "bonus/BonusNames.h"
#include "bonus/FishData.h"
#include "host/contact.h"
#include "host/env.h"
#include "host/log.h"
#include "host/paths.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/world.h"

namespace {

constexpr float kCounterRate = 100;  // animation counter units per second
constexpr double kSwellSeconds = 0.5;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

}  // namespace

void SwimmingTarget::OnCreate() {
  if (!fishobj) fishobj = &object();
  renderer_ = fishobj->Get<host::SpriteRenderer>();
}

void SwimmingTarget::Skip(const std::string& why) {
  // A content fault in one target must not stop the round: it leaves the set.
  env().log.Warn(fmt::format("bonus target {} skipped: {}", fishobj->name(), why));
  // Keeps Tick and OnContact off a target whose set-up stopped halfway.
  skipped_ = true;
  world().Destroy(fishobj);
}

void SwimmingTarget::ShowPicture() {
  if (!ShowsFishPictures() || !renderer_) return;
  // Only the slot is checked here: OnStart has already rejected a Fish_Type outside the table.
  if (Ani_inx >= 0 && Ani_inx < FishData::kSlots) renderer_->sprite = FishData::Spr_Fish[Fish_Type - 1][Ani_inx];
}

void SwimmingTarget::OnStart() {
  if (!FishData::IsKind(Fish_Type)) return Skip(fmt::format("Fish_Type {} is not a kind 1 to 16", Fish_Type));
  Ani_inx = 0;
  Ani_S = 0;
  Ani_E = FishData::Spr_Fish_cnt[Fish_Type - 1];
  ShowPicture();
  if (!StartLap(true)) return Skip(fmt::format("no path \"{}\" of at least 2 points", PathName));
  BackPosition = fishobj->WorldPosition();
  BackAngle = 0;
}

bool SwimmingTarget::StartLap(bool first) {
  std::vector<host::Vec3> points = env().paths.Get(PathName);
  if (points.size() < 2) return false;
  const host::Vec3 at = fishobj->WorldPosition();
  // The first lap starts where the target stands, later ones at x 0. Both of these points take the
  // target's height, so that stretch is level; further points keep the path's own coordinates.
  points[0].x = first ? at.x : 0;
  points[0].y = at.y;
  points[1].x = kTurnX;
  points[1].y = at.y;
  env().tweens.MovePath(*fishobj, std::move(points), MoveSpeed, host::Ease::kLinear,
                              [this, self = host::ObjRef(&object())] {
                                if (self) moveok();
                              });
  return true;
}

void SwimmingTarget::moveok() { StartLap(false); }

void SwimmingTarget::Scaleok() {
  // Kept in swell_ so that a hit during the shrink can stop it too.
  swell_ = env().tweens.ScaleTo(*fishobj, {kRestScale, kRestScale}, kSwellSeconds, host::Ease::kOutBounce);
}

void SwimmingTarget::Tick() {
  if (skipped_) return;
  // At 60 frames a second each frame adds about 1.67, so an AniSpeed of 8 is reached after five
  // frames and the sixth steps the picture.
  if (CtrlTime < AniSpeed) {
    CtrlTime += static_cast<float>(env().clock.Delta()) * kCounterRate;
    return;
  }
  CtrlTime = 0;
  if (++Ani_inx == Ani_E) Ani_inx = Ani_S;
  ShowPicture();
  const host::Vec3 p = fishobj->WorldPosition();
  const float a = std::atan2(BackPosition.x - p.x, BackPosition.y - p.y) * kRadToDeg;
  // Only the change of heading is added, which preserves the starting rotation. Swimming right
  // gives a = -90, so the first step adds 90 and a straight course then adds 0.
  fishobj->euler.z += BackAngle - a;
  BackPosition = p;
  BackAngle = a;
}

void SwimmingTarget::OnContact(const host::Contact& contact) {
  if (skipped_ || contact.other_tag != bonus::kBulletTag) return;
  NeedHit_Time -= 1;
  // Testing for exactly 0 pays once: a further bullet contact would take the count to -1.
  if (NeedHit_Time == 0) {
    PayKill();
    if (host::Object* popup = world().Instantiate(PopupPath())) {
      popup->SetWorldPosition(fishobj->WorldPosition());
      SetPopupAmount(*popup);
    }
    world().Destroy(contact.other);
    world().Destroy(fishobj);
    return;
  }
  // A new hit restarts the swell rather than racing the one in progress.
  env().tweens.Kill(swell_);
  swell_ = env().tweens.ScaleTo(*fishobj, {kSwellScale, kSwellScale}, kSwellSeconds, host::Ease::kOutBounce,
                                [this, self = host::ObjRef(&object())] {
                                  if (self) Scaleok();
                                });
}
