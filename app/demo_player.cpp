#include "app/demo_player.h"

#include <cmath>

#include "app/game_state.h"
#include "frontend/Cs_MsgTip.h"
#include "host/input.h"
#include "host/ui.h"
#include "host/world.h"
#include "table/PlayZeDiGame02.h"

namespace zedi {
namespace {

// The message box a visible answer button belongs to.
Cs_MsgTip* BoxOf(host::Button* button) {
  for (host::Object* o = button ? &button->object() : nullptr; o; o = o->parent())
    if (auto* box = o->Get<Cs_MsgTip>()) return box;
  return nullptr;
}

bool AutoPlaying(const host::World& world) { return world.FindVisibleButton("MyBtn_AutoIng") != nullptr; }

}  // namespace

bool DemoPlayer::Advert(host::World& world) {
  host::Object* countdown = world.Find("Tx_AdCountdown");
  if (!countdown || !countdown->ActiveInHierarchy()) return false;
  const auto* left = countdown->Get<host::Text>();
  const bool watched = left && left->text.empty();
  if (watched || !reward_wanted_) {
    if (world.Click("BTN_AdClose") || world.Click("BTN_AdSkip")) reward_wanted_ = false;
  }
  return true;
}

bool DemoPlayer::Prompt(host::World& world) {
  for (const char* name : {"MyBTN_OK", "MyBTN_GO", "MyBTN_NO"}) {
    host::Button* b = world.FindVisibleButton(name);
    Cs_MsgTip* box = BoxOf(b);
    if (!box) continue;
    // Stay at the table; take every free chip that is offered.
    if (box->Go_Mode == Cs_MsgTip::kGoLobby) return world.Click("MyBTN_NO");
    if (box->Go_Mode == Cs_MsgTip::kAdsPoint) {
      reward_wanted_ = world.Click("MyBTN_GO");
      return reward_wanted_ || world.Click("MyBTN_NO");
    }
    return world.Click(name);  // the mission's GO, a reward's OK, a notice
  }
  return false;
}

void DemoPlayer::Step(host::World& world, host::Input& input, double now) {
  if (Advert(world)) return;
  if (world.Find("DodevIvuz_UI")) {
    // In the bonus round: hold the cannon's fire and sweep it across the sea, then leave.
    if (world.Click("BTN_Exit")) return;
    const host::Vec2 aim{240 + 180 * static_cast<float>(std::sin(now * 0.7)), 600};
    if (!input.Touching()) input.PointerDown(aim);
    input.PointerMove(aim);
    return;
  }
  if (input.Touching()) input.PointerUp(input.TouchPosition());
  if (Prompt(world)) return;
  if (world.Click("Fun_Btn_Next")) return;  // the summary
  if (OpenScreen(world) == "GameMenu") {
    world.Click("BTN_PlayZeDi");
    return;
  }
  const std::string state = TableState();
  const bool fresh = state != last_state_;
  last_state_ = state;
  if (state == "PA_Compare") {
    // Every third win is gambled once, Big and Small in turn; auto-play collects the rest.
    if (fresh && ++wins_ % 3 == 0 && world.Click(wins_ % 2 ? "BTN_Big" : "BTN_Small")) return;
    if (!AutoPlaying(world)) world.Click("BTN_WinScore");  // auto-play was stopped mid-win
    return;
  }
  if (state != "PA_Play") return;
  if (PlayZeDiGame02::TotalBet == 0) world.Click("BTN_BetAll");
  if (PlayZeDiGame02::TotalBet > 0) world.Click("MyBtn_Auto");
}

}  // namespace zedi
