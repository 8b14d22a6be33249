/*
 * Plays the net's pictures once on a counter fed by the clock, then destroys the object on the
 * step past Ani_E.
 */
#include "bonus/Ani_Web.h"

#include "host/env.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/world.h"

namespace {
constexpr float kCounterRate = 101;  // animation counter units per second
}

void Ani_Web::OnCreate() { renderer_ = object().Get<host::SpriteRenderer>(); }

void Ani_Web::Show() {
  if (renderer_ && Ani_inx >= 0 && Ani_inx < static_cast<int>(Web_Spr.size())) renderer_->sprite = Web_Spr[Ani_inx];
}

void Ani_Web::OnStart() {
  Ani_inx = Ani_S;
  Show();
}

void Ani_Web::Tick() {
  // With AniSpeed 5 at 60 frames a second, three ticks reach about 5.05 and the fourth changes the
  // picture.
  if (CtrlTime < AniSpeed) {
    CtrlTime += static_cast<float>(env().clock.Delta()) * kCounterRate;
    return;
  }
  CtrlTime = 0;
  if (++Ani_inx > Ani_E) {
    world().Destroy(&object());
    return;
  }
  Show();
}
