#pragma once
// One swimming fish of the fish room: loops its kind's pictures, swims lap after lap along
// one of the room's five named paths bent at random, and turns to face the way it swims.
// A bullet that touches it takes it away (until the next room); nothing stored changes.

#include <cstdint>
#include <string>

#include "host/math.h"
#include "host/object.h"

namespace host {
class SpriteRenderer;
}

class Cs_Ani_Fish : public host::Component {
 public:
  static constexpr int kPaths = 5;        // "Path01" .. "Path05"
  static constexpr int kBentPoints = 4;   // a path needs at least these many points

  // Per kind, from the template
  int Fish_Type = 1;       // 1..16: the row of FishData::Spr_Fish
  int AniSpeed = 8;        // picture step threshold, hundredths of a second
  float MoveSpeed = 80;    // along a path, reference pixels per second
  host::Object* fishobj = nullptr;  // what moves and turns; this object when left empty

  // Animation and heading
  host::Vec3 BackPosition;  // world position at the previous picture step
  float BackAngle = 0;      // travel angle at the previous picture step, degrees
  float CtrlTime = 0;
  int Ani_S = 0, Ani_E = 0, Ani_inx = 0;

  void moveok();  // a lap ended: start the next one

 protected:
  void OnStart() override;  // first picture, heading memory, first lap
  void Tick() override;     // picture step and heading
  void OnContact(const host::Contact& contact) override;  // "Bullet": both go

 private:
  void ShowPicture();
  host::SpriteRenderer* renderer_ = nullptr;
  bool warned_path_ = false;
};
