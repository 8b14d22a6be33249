#include "bonus/Bom_Ani.h"

#include <cmath>

#include "bonus/BonusNames.h"
#include "bonus/PlayFishUI.h"
#include "bonus/RoundSound.h"
#include "content/sound/sound_paths.h"
#include "host/camera.h"
#include "host/env.h"
#include "host/input.h"
#include "host/physics2d.h"
#include "host/time.h"
#include "host/world.h"

namespace {

constexpr double kFirePictureSeconds = 0.21;
constexpr double kAutoFireSeconds = 0.5;
constexpr float kPi = 3.1415927f;

const host::Object& RootOf(const host::Object& o) {
  const host::Object* top = &o;
  while (top->parent()) top = top->parent();
  return *top;
}

}  // namespace

const host::Camera* Bom_Ani::FindCamera() const { return object().Get<host::Camera>(); }

bool Bom_Ani::DelayTime_Chk(double t) const { return env().clock.Now() - NowTimer > t + 1e-9; }

void Bom_Ani::DelayTime_00() { NowTimer = env().clock.Now(); }

bool Bom_Ani::TouchMeetsCollider(const host::Camera* camera) const {
  // What is drawn above the round takes the touch first: a modal box is the player's answer, not a shot.
  const host::Object* hit = world().HitTest(env().input.TouchPosition());
  if (hit && &RootOf(*hit) != &RootOf(object())) return false;
  // Only the round's own colliders: the room's fish swim beneath the table under the round.
  return env().physics.RayTest(camera, env().input.TouchPosition(), bonus::kRayReach, bonus::kRayMeets) != nullptr;
}

void Bom_Ani::ShowGun(int picture) {
  if (Gun[0]) Gun[0]->SetActive(picture == 0);
  if (Gun[1]) Gun[1]->SetActive(picture == 1);
}

void Bom_Ani::Tick() {
  const host::Camera* camera = FindCamera();
  const host::Input& input = env().input;
  // A release counts only outside the firing picture and over a collider.
  if (input.TouchUp() && !IsFire && TouchMeetsCollider(camera)) IsFireDown = false;
  if (input.TouchDown() && !IsFire && TouchMeetsCollider(camera)) {
    if (PlayFishUI::Bullet_Cnt == 0) return;  // out of time: this frame ends here
    DoFireBoom();
    IsFireDown = true;
  }
  if (IsFire && DelayTime_Chk(kFirePictureSeconds)) {
    IsFire = false;
    ShowGun(0);
  }
  if (IsFireDown && DelayTime_Chk(kAutoFireSeconds) && PlayFishUI::Bullet_Cnt > 0) DoFireBoom();
}

void Bom_Ani::DoFireBoom() {
  const host::Input& input = env().input;
  const host::Vec2 screen = input.ScreenSize();
  const host::Vec2 touch = input.TouchPosition();
  const float tx = screen.x > 0 ? touch.x * host::kScreenWidth / screen.x : touch.x;
  const float ty = screen.y > 0 ? touch.y * host::kScreenHeight / screen.y : touch.y;
  const host::Vec3 at = object().WorldPosition();
  const float a = std::atan2(tx - at.x, ty - at.y);  // from straight up, clockwise positive
  object().euler = {0, 0, a * (-180.0f) / kPi};

  if (host::Object* bullet = world().Instantiate(bonus::kBulletPath)) {
    host::Object* parent = object().parent();
    const host::Object& muzzle = Bullet_Fire ? *Bullet_Fire : object();
    const float heading = muzzle.WorldRotationZ();
    bullet->euler = muzzle.euler;
    bullet->SetWorldPosition(muzzle.WorldPosition());
    bullet->SetParent(parent, /*keep_world_position=*/true);
    bullet->euler.z = heading - (parent ? parent->WorldRotationZ() : 0.0f);  // same heading on screen
  }
  RoundSound::Play(sound::kCannon, (Bullet_Fire ? *Bullet_Fire : object()).WorldPosition().x);
  IsFire = true;
  ShowGun(1);
  DelayTime_00();
}
