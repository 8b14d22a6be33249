#include "app/demo_player.h"

#include <cmath>
#include <optional>

#include "app/game_state.h"
#include "bonus/H_Fish.h"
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

constexpr double kTapEvery = 0.3;                // seconds between taps in the bonus round
constexpr host::Vec2 kCannon{240, 44};           // where the bullets start
constexpr float kSeaBottom = 110, kSeaTop = 770;  // where a touch meets the round's play area
constexpr float kSeaLeft = 30, kSeaRight = 450;

// The fish on screen nearest the cannon: a straight shot reaches it soonest.
std::optional<host::Vec2> NearestTarget(const host::World& world) {
  std::optional<host::Vec2> best;
  float best_d = 0;
  for (host::Object* o : world.DrawOrder()) {
    if (!o->Get<H_Fish>() || !o->ActiveInHierarchy()) continue;
    const host::Vec3 p = o->WorldPosition();
    if (p.x < kSeaLeft || p.x > kSeaRight || p.y < kSeaBottom || p.y > kSeaTop) continue;
    const float d = std::hypot(p.x - kCannon.x, p.y - kCannon.y);
    if (!best || d < best_d) {
      best = host::Vec2{p.x, p.y};
      best_d = d;
    }
  }
  return best;
}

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

void DemoPlayer::Shoot(host::World& world, host::Input& input, double now) {
  if (world.Click("BTN_Exit")) return;  // the time is up
  // Taps, as a player's finger: down for one frame, then up.
  if (input.Touching()) {
    input.PointerUp(input.TouchPosition());
    return;
  }
  if (now < next_shot_) return;
  next_shot_ = now + kTapEvery;
  // A round that waits for its first touch takes this one anywhere on the sea.
  input.PointerDown(NearestTarget(world).value_or(host::Vec2{240, 500}));
}

void DemoPlayer::Step(host::World& world, host::Input& input, double now) {
  if (Advert(world)) return;
  if (world.Find("DodevIvuz_UI")) {
    Shoot(world, input, now);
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
