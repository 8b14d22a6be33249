#pragma once
// The bonus round's cannon: a touch on the play area turns it toward the touch and fires;
// a held touch fires again every half second toward the finger; the firing picture shows
// for 0.21 s after each shot.

#include <array>

#include "host/object.h"

namespace host {
class Camera;
}

class Bom_Ani : public host::Component {
 public:
  // ---- layout, set by the round's template
  host::Object* Bullet_Fire = nullptr;         // the muzzle: a new bullet takes its place and heading
  std::array<host::Object*, 2> Gun{};          // [0] resting picture, [1] firing picture

  // ---- state
  bool IsFire = false;      // the firing picture is showing
  bool IsFireDown = false;  // auto-fire is on
  double NowTimer = 0;      // clock of the last shot

  void DoFireBoom();                    // aim at the touch point and fire one bullet
  const host::Camera* FindCamera() const;  // this object's camera, else nullptr for the main camera
  bool DelayTime_Chk(double t) const;   // the clock is past NowTimer + t
  void DelayTime_00();                  // NowTimer = the clock

 protected:
  void Tick() override;

 private:
  // The touch is the round's (no message box or ad of another screen above it) and its ray
  // meets one of the round's colliders.
  bool TouchMeetsCollider(const host::Camera* camera) const;
  void ShowGun(int picture);
};
