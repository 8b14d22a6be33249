#include "app/player_input.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <string_view>
#include <vector>

#include "app/game_state.h"
#include "bonus/BonusNames.h"
#include "frontend/Cs_MsgTip.h"
#include "host/input.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"

namespace zedi {
namespace {

constexpr float kAimSpeed = 420;  // reference pixels a second at full stick
constexpr float kAimStep = 40;    // a D-pad or arrow press in the bonus round
constexpr float kAimBottom = 300; // the cannon sits below: aim over the sea only
constexpr float kAimTop = 760;    // the sea a touch can reach ends below the score bar

// Buttons a player could tap now: live, enabled, centred on the screen and not covered.
std::vector<host::Object*> VisibleButtons(const host::World& world) {
  std::vector<host::Object*> out;
  for (host::Object* o : world.DrawOrder()) {
    const auto* b = o->Get<host::Button>();
    if (b && world.FindVisibleButton(o->name()) == b) out.push_back(o);
  }
  return out;
}

host::Vec2 Centre(const host::Object& o) {
  const host::Vec3 p = o.WorldPosition();
  return {p.x, p.y};
}

host::Vec2 HalfSize(const host::Object& o) {
  const host::Vec2 s = o.WorldScale();
  return {std::abs(o.size.x * s.x) / 2, std::abs(o.size.y * s.y) / 2};
}

// The answers that change nothing: a message box's "no" and the purchase box's "no".
constexpr const char* kSafeAnswers[] = {"MyBTN_NO", "Fun_Btn_No"};

// Where the highlight starts on a screen: a prompt's answer that changes nothing, the spin
// button when there is one, else the button nearest the middle of the screen.
host::Object* FirstChoice(const std::vector<host::Object*>& buttons) {
  for (const char* safe : kSafeAnswers)
    for (host::Object* o : buttons)
      if (o->name() == safe) return o;
  host::Object* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (host::Object* o : buttons) {
    if (o->name() == "BTN_Start") return o;
    const host::Vec2 c = Centre(*o);
    const float d = std::hypot(c.x - host::kScreenWidth / 2, c.y - host::kScreenHeight / 2);
    if (d < best_d) {
      best = o;
      best_d = d;
    }
  }
  return best;
}

}  // namespace

ActionScreen PlayerInput::Screen() const {
  // A round held beneath its table's prompt or an ad is not played: the keys answer the prompt.
  if (const host::Object* round = world_.Find("DodevIvuz_UI"); round && !world_.PausedBeneathModal(*round))
    return ActionScreen::kBonusRound;
  if (!OpenTableState(world_).empty()) return ActionScreen::kTable;
  return ActionScreen::kEverywhere;
}

const host::Object* PlayerInput::Highlighted() const { return shown_ ? Current() : nullptr; }

host::Object* PlayerInput::Current() const {
  host::Object* o = highlight_.get();
  if (!o) return nullptr;
  const auto* b = o->Get<host::Button>();
  return b && world_.FindVisibleButton(o->name()) == b ? o : nullptr;
}

void PlayerInput::KeyDown(Key key) {
  const auto binding = BindingFor(Screen(), key);
  if (binding) Do(*binding, key);
}

void PlayerInput::KeyUp(Key key) {
  if (touching_ && touch_key_ == key) Lift();
}

void PlayerInput::Touched() {
  shown_ = false;
  aim_shown_ = false;
  ShowAim();
}

void PlayerInput::Frame(double dt, host::Vec2 stick) {
  const bool resting = std::abs(stick.x) < 0.2f && std::abs(stick.y) < 0.2f;
  if (!resting && Screen() == ActionScreen::kBonusRound) {
    aim_.x = std::clamp(aim_.x + stick.x * kAimSpeed * static_cast<float>(dt), 0.0f, host::kScreenWidth);
    aim_.y = std::clamp(aim_.y + stick.y * kAimSpeed * static_cast<float>(dt), kAimBottom, kAimTop);
    aim_shown_ = true;
    if (touching_) input_.PointerMove(aim_);
  }
  ShowAim();  // the round may have moved beneath it
}

void PlayerInput::ShowAim() {
  host::Object* marker = marker_.get();
  if (!marker && aim_shown_) {  // looked up only while wanted: no search each frame elsewhere
    marker = world_.Find(bonus::kAimMarker);
    marker_ = host::ObjRef(marker);
    if (!marker) aim_shown_ = false;  // out of the round: the next round shows it at the next aim
  }
  if (!marker) return;
  if (aim_shown_) marker->SetWorldPosition({aim_.x, aim_.y, 0});
  if (marker->active_self() != aim_shown_) marker->SetActive(aim_shown_);
}

void PlayerInput::Do(const Binding& b, Key key) {
  const bool bonus = Screen() == ActionScreen::kBonusRound;
  switch (b.action) {
    case Action::kSpinOrCollect: {
      // Start in the betting state, collect while a win waits; elsewhere the key does nothing.
      const std::string state = TableState();
      if (state == "PA_Compare") world_.Click("BTN_WinScore");
      if (state == "PA_Play") world_.Click("BTN_Start");
      break;
    }
    case Action::kBetSlot: world_.Click(fmt::format("BTN_Bet_{}", b.arg)); break;
    case Action::kBetAll: world_.Click("BTN_BetAll"); break;
    case Action::kBig: world_.Click("BTN_Big"); break;
    case Action::kSmall: world_.Click("BTN_Small"); break;
    case Action::kLeave:
      // An ad's close, a message box's "no" (else the OK of a notice, unless it starts an ad),
      // the table's exit, the bonus round's, the lobby's quit, the fish room's purchase "no"
      // and its exit. A button under an open box or an ad is not clickable, so the topmost
      // answer is the one taken.
      for (const char* name : {"BTN_AdClose", "MyBTN_NO", "MyBTN_OK", "BTN_GameExit", "BTN_Exit", "BTN_QUIT",
                               "Fun_Btn_No", "Fun_BTN_Exit"})
        if ((name != std::string_view("MyBTN_OK") || PlainNotice()) && world_.Click(name)) break;
      break;
    case Action::kSound:
      if (!world_.Click("BTN_SetSound")) GsData::IsSoundOff = !GsData::IsSoundOff;
      break;
    case Action::kTurbo: world_.Click("BTN_Turbo"); break;
    case Action::kFullscreen:
      if (toggle_fullscreen_) toggle_fullscreen_();
      break;
    case Action::kMoveUp: bonus ? void(aim_.y = std::min(kAimTop, aim_.y + kAimStep)) : Move({0, 1}); break;
    case Action::kMoveDown: bonus ? void(aim_.y = std::max(kAimBottom, aim_.y - kAimStep)) : Move({0, -1}); break;
    case Action::kMoveLeft: bonus ? void(aim_.x = std::max(0.0f, aim_.x - kAimStep)) : Move({-1, 0}); break;
    case Action::kMoveRight: bonus ? void(aim_.x = std::min(host::kScreenWidth, aim_.x + kAimStep)) : Move({1, 0}); break;
    case Action::kPress: PressHighlighted(key); break;
    case Action::kFire: Fire(key); break;
  }
  if (bonus && touching_) input_.PointerMove(aim_);
  const bool aims = b.action == Action::kFire || (b.action >= Action::kMoveUp && b.action <= Action::kMoveRight);
  if (bonus && aims) {
    aim_shown_ = true;
    ShowAim();
  }
}

bool PlayerInput::PlainNotice() const {
  const host::Button* ok = world_.FindVisibleButton("MyBTN_OK");
  if (!ok) return false;
  for (const host::Object* o = &ok->object(); o; o = o->parent())
    if (const auto* box = o->Get<Cs_MsgTip>()) return box->Go_Mode != Cs_MsgTip::kShowAD02;
  return false;
}

// The nearest visible button in the direction, favouring those straight along it.
void PlayerInput::Move(host::Vec2 dir) {
  const auto buttons = VisibleButtons(world_);
  host::Object* current = Current();
  const bool was_shown = shown_;
  shown_ = true;
  if (!current) {
    highlight_ = host::ObjRef(FirstChoice(buttons));
    return;
  }
  if (!was_shown) return;  // the first press only shows where the highlight is
  const host::Vec2 from = Centre(*current);
  host::Object* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (host::Object* o : buttons) {
    if (o == current) continue;
    const host::Vec2 c = Centre(*o);
    const float dx = c.x - from.x, dy = c.y - from.y;
    const float along = dx * dir.x + dy * dir.y;
    if (along < 1) continue;
    // Across discounts the narrower button's half extent, so one of a pair just below a
    // wide button wins over a centred one further down; the centres' offset breaks ties.
    const float offset = std::abs(dx * dir.y - dy * dir.x);
    const host::Vec2 a = HalfSize(*o), b = HalfSize(*current);
    const float narrower = std::abs(dir.y) * std::min(a.x, b.x) + std::abs(dir.x) * std::min(a.y, b.y);
    const float across = std::max(0.0f, offset - narrower);
    const float score = along + 2 * across + 0.01f * offset;
    if (score < best_score) {
      best = o;
      best_score = score;
    }
  }
  if (best) highlight_ = host::ObjRef(best);
}

void PlayerInput::PressHighlighted(Key key) {
  const host::Object* o = Highlighted();
  if (!o) {
    Move({0, 0});  // nothing highlighted yet: show it first
    return;
  }
  if (touching_) Lift();
  touching_ = true;
  touch_key_ = key;
  touch_at_ = Centre(*o);
  input_.PointerDown(touch_at_);
}

void PlayerInput::Fire(Key key) {
  // The round's last page has one button to leave; A takes it.
  if (world_.Click("BTN_Exit")) return;
  if (touching_) Lift();
  touching_ = true;
  touch_key_ = key;
  touch_at_ = aim_;
  input_.PointerDown(aim_);
}

void PlayerInput::Lift() {
  touching_ = false;
  input_.PointerUp(Screen() == ActionScreen::kBonusRound ? aim_ : touch_at_);
}

}  // namespace zedi
