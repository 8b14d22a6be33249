#include "bonus/H_Fish.h"

#include "bonus/Ani_Coin.h"
#include "bonus/BonusNames.h"
#include "bonus/PlayFishUI.h"
#include "bonus/RoundSound.h"
#include "content/sound/sound_paths.h"

void H_Fish::PayKill() {
  PlayFishUI::WinScore += Hit_Score;
  RoundSound::Play(sound::kGetCoin);
}

const char* H_Fish::PopupPath() const { return bonus::kCoinPath; }

void H_Fish::SetPopupAmount(host::Object& popup) {
  if (auto* coin = popup.Get<Ani_Coin>()) coin->SetCoin(Hit_Score);
}
