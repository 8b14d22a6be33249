/*
 * Runs a timed round by state name: Tick looks up the step for PlayFlow_A, which waits for a
 * touch, lets the intro pass or takes a second off Bullet_Cnt. NowTimer serves both the intro and
 * the seconds, so each change of state restarts it. WinScore and Bullet_Cnt are static and can
 * change from outside between ticks, so the counters are rewritten every frame. OnStart must run
 * first, since it makes the sound component that Tick uses unchecked.
 */
#include "bonus/PlayFishUI.h"

#include <fmt/format.h>

#include "bonus/Ani_SetFish.h"
#include "bonus/BonusNames.h"
#include "bonus/RoundSound.h"
#include "content/sound/sound_paths.h"
#include "host/env.h"
#include "host/input.h"
#include "host/log.h"
#include "host/random.h"
#include "host/time.h"
#include "host/ui.h"
#include "host/world.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

namespace {

constexpr std::string_view kWaitTouch = "PA_WaitTouch";  // under a table that was auto-playing
constexpr std::string_view kInit = "PA_Init";
constexpr std::string_view kPlay = "PA_Play";

constexpr double kIntroSeconds = 2.6;
constexpr double kTickSeconds = 1.0;
constexpr int32_t kWarnSeconds = 5;   // the last seconds that beep
constexpr double kResultAfter = 1.0;  // the score's sound, once the time-up has rung

void SetText(host::Text* t, std::string value) {
  if (t) t->text = std::move(value);
}

void SetActive(host::Object* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void PlayFishUI::ResetStatics() {
  WinScore = 0;
  Bullet_Cnt = 0;
  Js_Fish = nullptr;
}

// An unknown state yields nullptr; Tick then runs no step but still updates sound and counters.
PlayFishUI::Step PlayFishUI::StepFor(std::string_view state) {
  struct Entry {
    std::string_view state;
    Step step;
  };
  static constexpr Entry kSteps[] = {
      {kWaitTouch, &PlayFishUI::Flow_WaitTouch},
      {kInit, &PlayFishUI::Flow_Init},
      {kPlay, &PlayFishUI::Flow_Play},
  };
  for (const Entry& e : kSteps)
    if (e.state == state) return e.step;
  return nullptr;
}

bool PlayFishUI::DelayTime_Chk(double t) const {
  // Strictly past; the margin keeps a boundary that falls on a frame from firing through rounding.
  return env().clock.Now() - NowTimer > t + 1e-9;
}

// Restarts from the present clock, not from the moment that was due, so a frame of three seconds
// still costs the round only one.
void PlayFishUI::DelayTime_Zero() { NowTimer = env().clock.Now(); }

host::Object* PlayFishUI::OpenSet(int n) {
  const std::string path = bonus::TargetSetPath(n);
  host::Object* set = world().Instantiate(path);
  if (!set) env().log.Warn(fmt::format("bonus round: no target set {}", path));
  return set;
}

void PlayFishUI::GatherChildren() {
  children.clear();
  if (host::Object* set = AllFish.get())
    for (host::Object* o : set->Descendants(true)) children.emplace_back(o);
}

void PlayFishUI::OnStart() {
  // The static score would otherwise carry over from an earlier round.
  WinScore = 0;
  sound_ = &object().Add<RoundSound>();
  AllFish = OpenSet(env().random.Range(1, 8));
  Js_Fish = AllFish ? AllFish->Get<Ani_SetFish>() : nullptr;
  Bullet_Cnt = Js_Fish ? Js_Fish->GameTime : 0;
  // Until this is set, RoundOver stays false even if the static Bullet_Cnt is 0.
  started_ = true;
  GatherChildren();
  DelayTime_Zero();
  SetActive(BTN_Exit, false);
  SetActive(Boom, false);
  SetActive(Txt_Go ? &Txt_Go->object() : nullptr, false);
  SetActive(Txt_TapToStart, WaitTouch);
  if (WaitTouch) PlayFlow_A = kWaitTouch;
  if (Bullet_Cnt < 1) {
    // A round without time would never tick and never show its exit: let the player leave.
    env().log.Warn(fmt::format("bonus round: target set without a positive GameTime ({}); exit shown",
                               AllFish ? AllFish->name() : std::string("none")));
    // A negative GameTime would otherwise appear in the time counter.
    Bullet_Cnt = 0;
    SetActive(BTN_Exit, true);
  }
  ShowCounters();
}

void PlayFishUI::Tick() {
  if (Step step = StepFor(PlayFlow_A)) (this->*step)();
  sound_->FollowSwitch();
  sound_->FollowPlaying(PlayFlow_A == kPlay && Bullet_Cnt > 0);
  ShowCounters();
}

bool PlayFishUI::TouchedHere() const {
  const host::Input& input = env().input;
  if (!input.TouchDown()) return false;
  const host::Object* hit = world().HitTest(input.TouchPosition());
  while (hit && hit->parent()) hit = hit->parent();
  // True for a touch on a descendant too, provided this object has no parent itself; a touch that
  // hits nothing gives null and so false.
  return hit == &object();
}

void PlayFishUI::Flow_WaitTouch() {
  if (!TouchedHere()) return;
  SetActive(Txt_TapToStart, false);
  PlayFlow_A = kInit;
  DelayTime_Zero();  // the intro and the clock start now
}

void PlayFishUI::Flow_Init() {
  if (!DelayTime_Chk(kIntroSeconds)) return;
  PlayFlow_A = kPlay;
  DelayTime_Zero();
  SetActive(Txt_Go ? &Txt_Go->object() : nullptr, true);
  SetActive(Boom, true);
}

void PlayFishUI::Flow_Play() {
  // At 0 the state stays PA_Play and NowTimer is left alone, so seconds added later can start
  // ticking on the very next frame.
  if (!DelayTime_Chk(kTickSeconds) || Bullet_Cnt <= 0) return;
  SetText(Txt_Go, "");
  SetText(Txt_Ready, "");
  DelayTime_Zero();
  Bullet_Cnt -= 1;
  GatherChildren();
  // The last seconds are counted out; the end is heard, then the score.
  if (Bullet_Cnt >= 1 && Bullet_Cnt <= kWarnSeconds) RoundSound::Play(sound::kRoundWarn);
  if (Bullet_Cnt == 0) {
    RoundSound::Play(sound::kRoundTimeUp);
    RoundSound::Play(sound::kRoundResult, 240, kResultAfter);
    SetActive(BTN_Exit, true);
  }
  // A list of one is the root alone: the set is emptied and gets replaced while time remains. A
  // set that could not be opened leaves the list empty instead, so it is not tried again.
  if (Bullet_Cnt > 0 && children.size() == 1) {
    world().Destroy(AllFish.get());
    AllFish = OpenSet(env().random.Range(1, 4));
  }
}

void PlayFishUI::ShowCounters() {
  SetText(Txt_WinScore, std::to_string(WinScore));
  SetText(Txt_Time, std::to_string(Bullet_Cnt));
  SetText(Txt_Rate, "x" + std::to_string(Happy_Rate));
}

void PlayFishUI::OnDestroy() {
  // OpenSet does not attach the set to this object, so it has to be destroyed separately.
  if (host::Object* set = AllFish.get()) world().Destroy(set);
}

void PlayFishUI::Fun_BTN_Exit() {
  // The score is static, so it can still be read once this object is gone.
  PlayZeDiGame02::SetPlayFlow_A(table::flow::kDodevIvuzOk);
  world().Destroy(AllFish.get());
  world().Destroy(&object());
}
