/*
 * Steps a popup's picture on a counter fed by the clock; the eleventh step blanks the text and
 * starts a tween to FlightTarget, whose end destroys the object. Subclasses choose the target and
 * whether pictures change.
 */
#include "bonus/AmountPopup.h"

#include <string>

#include "host/env.h"
#include "host/time.h"
#include "host/tween.h"
#include "host/ui.h"
#include "host/world.h"

namespace {
constexpr float kCounterRate = 100;  // animation counter units per second
}

void AmountPopup::OnCreate() { renderer_ = object().Get<host::SpriteRenderer>(); }

void AmountPopup::SetCoin(int coin) {
  if (TM_Coin) TM_Coin->text = "+" + std::to_string(coin);
}

void AmountPopup::Show() {
  if (!ChangesPictures() || !renderer_) return;
  if (Ani_inx >= 0 && Ani_inx < static_cast<int>(Web_Spr.size())) renderer_->sprite = Web_Spr[Ani_inx];
}

void AmountPopup::OnStart() {
  Ani_inx = Ani_S;
  Show();
  coin_a = 0;
}

void AmountPopup::Tick() {
  // With AniSpeed 6 at 60 frames a second, four ticks bring the counter to about 6.67 and the
  // fifth makes the step.
  if (CtrlTime < AniSpeed) {
    CtrlTime += static_cast<float>(env().clock.Delta()) * kCounterRate;
    return;
  }
  CtrlTime = 0;
  if (++Ani_inx > Ani_E) Ani_inx = 0;  // back to the first slot, not to Ani_S
  Show();
  // Testing for equality launches the flight once, though coin_a keeps counting while the popup
  // flies.
  if (++coin_a != kStepsBeforeFlight) return;
  if (TM_Coin) TM_Coin->text = "";
  // The callback checks self first, because the popup may be destroyed before the tween ends.
  env().tweens.MoveTo(object(), FlightTarget(), kFlightSeconds, host::Ease::kOutExpo,
                      [this, self = host::ObjRef(&object())] {
                        if (self) moveok();
                      });
}

void AmountPopup::moveok() { world().Destroy(&object()); }
