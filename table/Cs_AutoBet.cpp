/*
 * Turns holding a button into repeated step requests: press and release only set the state, and
 * the frame tick raises the slot's flag in Bet each time the interval runs out.
 */
#include "table/Cs_AutoBet.h"

#include "host/env.h"
#include "host/time.h"
#include "host/ui.h"
#include "table/DelayTime_Chk.h"

void Cs_AutoBet::OnCreate() {
  host::Button* button = object().Get<host::Button>();
  if (!button) return;
  // Keep whatever the template bound to the button and add the hold on top.
  button->on_down = [this, before = button->on_down] {
    if (before) before();
    PointerDown();
  };
  button->on_up = [this, before = button->on_up] {
    if (before) before();
    PointerUp();
  };
}

void Cs_AutoBet::PointerDown() {
  IsDown = true;
  NowTimer = env().clock.Now();
  BTN_DownCnt = 0;
  ck_time = 0.2;
}

void Cs_AutoBet::PointerUp() { IsDown = false; }

void Cs_AutoBet::Tick() {
  if (!IsDown) return;
  const double now = env().clock.Now();
  if (!table::DelayTime_Chk(now, NowTimer, ck_time)) return;
  // Counting restarts at this frame, so a long frame gives one repeat, not a burst.
  NowTimer = now;
  BTN_DownCnt += 1;
  if (BTN_Num >= 0 && BTN_Num < kSlots) Bet[BTN_Num] = 1;
  if (BTN_DownCnt >= 6) ck_time = BTN_DownCnt <= 10 ? 0.1 : 0.05;
}
