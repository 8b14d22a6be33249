#pragma once
// The bonus round's conductor: the round's time and score (class-wide, so the cannon,
// bullets and targets reach them), the wait for a first touch when auto-play opened it, the
// intro, the one-second tick, the replacement of an emptied target set, the two counters and
// the exit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/object.h"

namespace host {
class Text;
}
class Ani_SetFish;
class RoundSound;

class PlayFishUI : public host::Component {
 public:
  // ---- class-wide state
  static inline int32_t WinScore = 0;        // points of the round; the table multiplies and pays it
  static inline int32_t Bullet_Cnt = 0;      // seconds left; 0 stops the cannon and the bullets
  static inline Ani_SetFish* Js_Fish = nullptr;  // the first set's root; nullptr once it is gone
  static void ResetStatics();

  // ---- layout, set by the round's template
  host::Text* Txt_WinScore = nullptr;
  host::Text* Txt_Time = nullptr;
  host::Text* Txt_Ready = nullptr;
  host::Text* Txt_Go = nullptr;
  host::Text* Txt_Rate = nullptr;            // "x" and the party's multiplier, beside the score
  host::Object* BTN_Exit = nullptr;          // the exit button's object
  host::Object* Boom = nullptr;              // the cannon, inactive during the intro
  host::Object* Txt_TapToStart = nullptr;    // "Tap to start", shown while the round waits for a touch

  // ---- state
  std::string PlayFlow_A = "PA_Init";        // the round's own state, not the table's
  host::ObjRef AllFish;                      // the target set on screen
  std::vector<host::ObjRef> children;        // AllFish and its descendants at the last tick
  double NowTimer = 0;
  int32_t Happy_Rate = 1;                    // the table's multiplier of this round's score, shown only
  // Set before the first frame by a table that was auto-playing: no one may be watching, so
  // the round waits in "PA_WaitTouch" for the player's first touch before its intro and clock.
  bool WaitTouch = false;

  bool DelayTime_Chk(double t) const;  // the clock is past NowTimer + t
  void DelayTime_Zero();              // NowTimer = the clock
  void Fun_BTN_Exit();                // the table pays out; the set and this screen go
  bool RoundOver() const { return started_ && Bullet_Cnt <= 0; }  // the time has run out: the score is final

 protected:
  void OnStart() override;
  void Tick() override;
  void OnDestroy() override;  // the target set on screen goes with the round

 private:
  RoundSound* sound_ = nullptr;  // the round's effects and music, on this object
  bool started_ = false;         // its time was set at its first frame
  using Step = void (PlayFishUI::*)();
  static Step StepFor(std::string_view state);
  void Flow_WaitTouch();
  void Flow_Init();
  void Flow_Play();
  host::Object* OpenSet(int n);   // instantiates set n; logs and yields nullptr when it is missing
  void GatherChildren();
  void ShowCounters();
  bool TouchedHere() const;  // a touch went down on the round itself, not on a box or ad above it
};
