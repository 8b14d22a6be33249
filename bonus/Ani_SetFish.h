#pragma once
// The root of a target set: how long a round opened with this set lasts.

#include <cstdint>

#include "host/object.h"

class Ani_SetFish : public host::Component {
 public:
  int32_t GameTime = 30;  // whole seconds; a set must carry at least 1

 protected:
  void OnDestroy() override;  // the round's reference to its first set goes with it
};
