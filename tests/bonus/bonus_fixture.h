#pragma once
// The bonus round on its own: opens the round's screen with the target set chosen by the
// scripted random source, and reaches its controllers.

#include <string>

#include "bonus/Bom_Ani.h"
#include "bonus/Bullet_Ani.h"
#include "bonus/PlayFishUI.h"
#include "host/random.h"
#include "host/world.h"
#include "tests/support/fixture.h"

namespace zedi::testing {

class BonusTest : public GameTest {
 protected:
  // Opens the round with target set `set` and runs its first frame.
  PlayFishUI& OpenRound(int set) {
    random().Push(set);
    host::Object* root = Open("DodevIvuz/Prefabs/DodevIvuz_UI");
    round_ = root ? root->Get<PlayFishUI>() : nullptr;
    RunFrames(1);
    return *round_;
  }
  // Runs until the intro is over and the cannon is live.
  void SkipIntro() {
    while (round_->PlayFlow_A != "PA_Play") RunFrames(1);
  }
  // Runs frames while the next one would still not be past `t`: the boundary frame is next.
  void RunUntilLastFrameNotPast(double t) {
    while (now() + 1.0 / 60 <= t + 1e-9) RunFrames(1);
  }
  Bom_Ani& Cannon() { return *Find("Boom")->Get<Bom_Ani>(); }
  int CountNamed(const std::string& name) {
    int n = 0;
    for (host::Object* o : world().DrawOrder()) n += o->name() == name;
    return n;
  }
  PlayFishUI* round_ = nullptr;
};

}  // namespace zedi::testing
