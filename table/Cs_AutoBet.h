#pragma once
// Hold-to-repeat on one bet slot button: while the button is held, requests a step on
// its slot after 0.2 s, then at a quickening pace (0.2 s six times, 0.1 s five times,
// then every 0.05 s). The table's ProcBet turns the requests into steps.

#include <array>
#include <cstdint>

#include "host/object.h"

class Cs_AutoBet : public host::Component {
 public:
  static constexpr int kSlots = 8;

  // Repeat requests of all eight buttons, by slot; 1 means a step is pending.
  static inline std::array<int32_t, kSlots> Bet{};
  static void ResetStatics() { Bet.fill(0); }

  int32_t BTN_Num = 0;      // the slot this button serves, set by the template
  bool IsDown = false;      // being held
  int32_t BTN_DownCnt = 0;  // repeats since the button went down
  double ck_time = 0.2;     // interval to the next repeat, seconds
  double NowTimer = 0;      // clock of the press or of the last repeat

  void PointerDown();  // the touch went down on the button
  void PointerUp();    // the touch was lifted

 protected:
  void OnCreate() override;  // hooks the button on the same object
  void Tick() override;
};
