/*
 * Moves a bullet along its world heading every tick and steps its picture on a separate
 * clock-driven counter. Contacts steer it: a wall adds a turn to its rotation and counts toward
 * its end, while a fish only leaves a net and a sound, and the bullet flies on. The next tick
 * reads the new rotation, so a bounce shows from then on.
 */
#include "bonus/Bullet_Ani.h"

#include <cmath>
#include <cstring>

#include "bonus/BonusNames.h"
#include "bonus/PlayFishUI.h"
#include "bonus/RoundSound.h"
#include "content/sound/sound_paths.h"
#include "host/contact.h"
#include "host/env.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/world.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kCounterRate = 101;  // animation counter units per second
constexpr int kWallContactsToDie = 4;

}  // namespace

float Bullet_Ani::Heading(float euler_z) {
  float h = std::fmod(euler_z, 360.0f);
  if (h < 0) h += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in float, which would break the upper
  // bound.
  return h >= 360.0f ? 0.0f : h;
}

float Bullet_Ani::RoundHalfEven(float degrees) {
  const float down = std::floor(degrees);
  const float frac = degrees - down;
  if (frac > 0.5f) return down + 1;
  if (frac < 0.5f) return down;
  // An exact half goes to the even neighbour: 90.5 gives 90, 91.5 gives 92.
  return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

// Top and bottom mirror heading h to 180 - h, the sides to 360 - h, up to whole turns. At 30 the
// top wall turns by 120 to 150, and the left wall by -60 to 330.
float Bullet_Ani::WallTurn(const char* wall, float heading) {
  const float r = RoundHalfEven(Heading(heading));
  if (std::strcmp(wall, bonus::kWallTop) == 0 || std::strcmp(wall, bonus::kWallBottom) == 0) return 2 * (90 - r);
  if (std::strcmp(wall, bonus::kWallLeft) == 0) return r >= 90 ? 2 * (180 - r) : -2 * r;
  if (std::strcmp(wall, bonus::kWallRight) == 0) return r <= 90 ? 2 * (180 - r) : -2 * r;
  return 0;
}

void Bullet_Ani::OnCreate() { renderer_ = object().Get<host::SpriteRenderer>(); }

void Bullet_Ani::OnStart() { HitWall_Cnt = 0; }

void Bullet_Ani::Tick() {
  if (PlayFishUI::Bullet_Cnt == 0) world().Destroy(&object());  // gone at the end of this frame

  host::Object& o = object();
  const float z = o.WorldRotationZ() * kDegToRad;
  const host::Vec3 p = o.WorldPosition();
  // Heading 0 flies straight up and 90 flies left, hence the minus on the sine.
  o.SetWorldPosition({p.x - std::sin(z) * BulletSpeed, p.y + std::cos(z) * BulletSpeed, p.z});

  if (CtrlTime < AniSpeed) {
    CtrlTime += static_cast<float>(env().clock.Delta()) * kCounterRate;
    return;
  }
  CtrlTime = 0;
  if (i >= 0 && i < static_cast<int>(tab.size())) {
    const int picture = tab[i];
    if (renderer_ && picture >= 0 && picture < static_cast<int>(sprite.size())) renderer_->sprite = sprite[picture];
  }
  // With an empty tab this keeps i at 0, and the range check above skips the picture.
  if (++i >= static_cast<int>(tab.size())) i = 0;
}

void Bullet_Ani::OnContact(const host::Contact& contact) {
  if (contact.other_tag == bonus::kFishTag) {
    RoundSound::Play(sound::kNetHit, object().WorldPosition().x);
    if (host::Object* web = world().Instantiate(bonus::kWebPath)) web->SetWorldPosition(object().WorldPosition());
  }
  const char* name = contact.other_name.c_str();
  const bool wall = contact.other_name == bonus::kWallTop || contact.other_name == bonus::kWallBottom ||
                    contact.other_name == bonus::kWallLeft || contact.other_name == bonus::kWallRight;
  if (wall) {
    // The turn comes from the world heading but is added to the local angle; being a difference,
    // it holds under a rotated parent too.
    object().euler.z = Heading(object().euler.z + WallTurn(name, object().WorldRotationZ()));
    ++HitWall_Cnt;
  }
  if (HitWall_Cnt == kWallContactsToDie) world().Destroy(&object());
}
