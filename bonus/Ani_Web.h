#pragma once
// The net left where a bullet touches a fish: shows its pictures from Ani_S to Ani_E once,
// then removes itself.

#include <cstdint>
#include <vector>

#include "host/object.h"

namespace host {
struct Sprite;
class SpriteRenderer;
}  // namespace host

class Ani_Web : public host::Component {
 public:
  // ---- template values
  std::vector<const host::Sprite*> Web_Spr;
  int32_t Ani_S = 0, Ani_E = 0;  // first and last picture shown
  int32_t AniSpeed = 5;          // step threshold, 1/101 s

  // ---- state
  int32_t Ani_inx = 0;
  float CtrlTime = 0;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

 private:
  void Show();
  host::SpriteRenderer* renderer_ = nullptr;
};
