/*
 * Runs the reset that each listed class supplies, one after another; a static holder added to the
 * game needs its own call here, or its values carry over into the next game.
 */
#include "app/statics.h"

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsInfo.h"
#include "bonus/FishData.h"
#include "bonus/PlayFishUI.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/Cs_AutoBet.h"
#include "table/Cs_PayTable.h"
#include "table/PlayZeDiGame02.h"

namespace zedi {

void ResetGameStatics() {
  // One line per static holder of the game.
  GsData::Reset();
  ZeDiData02::Reset();
  PlayZeDiGame02::ResetStatics();
  Cs_AutoBet::ResetStatics();
  Cs_PayTable::ResetStatics();
  FishData::Reset();
  PlayFishUI::ResetStatics();
  AdmobInfo::Reset();
  VideoAdsInfo::Reset();
  Ads::Reset();
}

}  // namespace zedi
