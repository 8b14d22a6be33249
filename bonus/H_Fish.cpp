#include "bonus/H_Fish.h"

#include "bonus/Ani_Coin.h"
#include "bonus/BonusNames.h"
#include "bonus/PlayFishUI.h"
#include "bonus/RoundSound.h"
#include "content/sound/sound_paths.h"

void H_Fish::PayKill() {
  PlayFishUI::WinScore += Hit_Score;
  // After the net's hit rather than under it; a big fish pays with a bigger sound.
  RoundSound::Play(Hit_Score >= kBigCatch ? sound::kRoundBigCatch : sound::kGetCoin, object().WorldPosition().x,
                   RoundSound::kAfterHit);
}

const char* H_Fish::PopupPath() const { return bonus::kCoinPath; }

void H_Fish::SetPopupAmount(host::Object& popup) {
  if (auto* coin = popup.Get<Ani_Coin>()) coin->SetCoin(Hit_Score);
}
