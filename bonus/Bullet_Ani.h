#pragma once
// A bullet of the bonus round: flies a fixed distance per frame along its up axis, bounces
// off the four named walls (three bounces, gone on the fourth contact), leaves a net on
// every fish it touches, and removes itself while the round's time is 0.

#include <cstdint>
#include <vector>

#include "host/object.h"

namespace host {
struct Sprite;
class SpriteRenderer;
}  // namespace host

class Bullet_Ani : public host::Component {
 public:
  // ---- template values
  std::vector<const host::Sprite*> sprite;  // animation pictures
  std::vector<int> tab;                     // order of pictures, indexes into `sprite`, looped
  int32_t AniSpeed = 5;                     // step threshold, 1/101 s
  float BulletSpeed = 8;                    // units per frame, not scaled by frame time

  // ---- state
  float CtrlTime = 0;
  int32_t i = 0;             // position in `tab` of the next picture
  int32_t HitWall_Cnt = 0;   // wall contacts so far

  static float Heading(float euler_z);          // 0 <= heading < 360
  static float RoundHalfEven(float degrees);    // nearest whole degree, halves to the even one
  static float WallTurn(const char* wall, float heading);  // the turn a wall gives; 0 for no wall

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
  void OnContact(const host::Contact& contact) override;

 private:
  host::SpriteRenderer* renderer_ = nullptr;
};
