/*
 * Pays a clock kill by adding Hit_Score to PlayFishUI::Bullet_Cnt, the counter whose zero keeps
 * the cannon from firing and removes bullets, and shows the same amount on the popup.
 */
#include "bonus/Ani_AddTime.h"

#include "bonus/Ani_Clock.h"
#include "bonus/BonusNames.h"
#include "bonus/PlayFishUI.h"
#include "bonus/RoundSound.h"
#include "content/sound/sound_paths.h"

void Ani_AddTime::PayKill() {
  PlayFishUI::Bullet_Cnt += Hit_Score;
  RoundSound::Play(sound::kGetClock, object().WorldPosition().x, RoundSound::kAfterHit);
}

const char* Ani_AddTime::PopupPath() const { return bonus::kClockPath; }

void Ani_AddTime::SetPopupAmount(host::Object& popup) {
  if (auto* clock = popup.Get<Ani_Clock>()) clock->SetCoin(Hit_Score);
}
