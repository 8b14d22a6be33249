#pragma once
// What the bonus round's two kinds of target share: swimming lap after lap along a named
// path, the animation counter, turning to face the way they swim, swelling on a hit that
// does not kill, and the killing hit. H_Fish and Ani_AddTime say what a kill pays and
// whether the fish pictures are shown.

#include <cstdint>
#include <string>

#include "host/math.h"
#include "host/object.h"
#include "host/tween.h"

namespace host {
class SpriteRenderer;
}

class SwimmingTarget : public host::Component {
 public:
  // ---- template values
  int32_t Fish_Type = 1;        // kind 1..16: picture row and picture count
  int32_t AniSpeed = 8;         // animation step threshold, 1/100 s
  float MoveSpeed = 120;        // units per second along the path
  std::string PathName;         // a path of at least 2 points
  int32_t NeedHit_Time = 1;     // hits still needed; 0 or less in a template: never destroyed
  int32_t Hit_Score = 10;       // what the kill pays
  host::Object* fishobj = nullptr;  // the object that swims; its own object when not set

  // ---- state
  host::Vec3 BackPosition;
  float BackAngle = 0;
  float CtrlTime = 0;
  int32_t Ani_S = 0, Ani_E = 0, Ani_inx = 0;

  static constexpr float kRestScale = 60;
  static constexpr float kSwellScale = 70;
  static constexpr float kTurnX = 550;  // beyond the right edge: where every lap turns

  void moveok();   // a lap ended: the next one
  void Scaleok();  // the swell ended: shrink back

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
  void OnContact(const host::Contact& contact) override;

  virtual bool ShowsFishPictures() const = 0;
  virtual void PayKill() = 0;                  // score or seconds
  virtual const char* PopupPath() const = 0;   // the popup the kill releases
  virtual void SetPopupAmount(host::Object& popup) = 0;

 private:
  bool StartLap(bool first);  // false when the path is missing or too short
  void Skip(const std::string& why);
  void ShowPicture();
  host::SpriteRenderer* renderer_ = nullptr;
  host::TweenId swell_ = 0;
  bool skipped_ = false;
};
