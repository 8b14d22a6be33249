#pragma once
// What the score popup and the time popup share: "+" and the amount, shown for 11
// animation steps, then a 0.6 s flight to its counter, after which it removes itself.

#include <cstdint>
#include <vector>

#include "host/math.h"
#include "host/object.h"

namespace host {
struct Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace host

class AmountPopup : public host::Component {
 public:
  // ---- template values
  host::TextMesh* TM_Coin = nullptr;          // shows "+" and the amount
  std::vector<const host::Sprite*> Web_Spr;   // animation pictures (the time popup keeps its own)
  int32_t Ani_S = 0, Ani_E = 0;
  int32_t AniSpeed = 6;                       // step threshold, 1/100 s

  // ---- state
  int32_t Ani_inx = 0;
  float CtrlTime = 0;
  int32_t coin_a = 0;                         // steps since the first frame

  static constexpr int kStepsBeforeFlight = 11;
  static constexpr double kFlightSeconds = 0.6;

  void SetCoin(int coin);  // "+" followed by coin
  void moveok();           // the flight ended

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

  virtual host::Vec3 FlightTarget() const = 0;
  virtual bool ChangesPictures() const = 0;

 private:
  void Show();
  host::SpriteRenderer* renderer_ = nullptr;
};
