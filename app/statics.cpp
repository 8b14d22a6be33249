#include "app/statics.h"

#include "rules/GsData.h"

namespace zedi {

void ResetGameStatics() {
  // One line per static holder of the game.
  GsData::Reset();
}

}  // namespace zedi
