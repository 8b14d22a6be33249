#include "app/statics.h"

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsInfo.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"

namespace zedi {

void ResetGameStatics() {
  // One line per static holder of the game.
  GsData::Reset();
  ZeDiData02::Reset();
  AdmobInfo::Reset();
  VideoAdsInfo::Reset();
  Ads::Reset();
}

}  // namespace zedi
