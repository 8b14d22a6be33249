/*
 * Animates the ring of lamps as a state machine: OpenFlow_PB names the state, and Tick looks up
 * and runs its step. A Start_ method begins a run, its opening leads to laps that repeat until
 * R_Start_Ok is 1, and the landing then counts Run1 fast and Run2 slow steps to the drawn lamp,
 * which blinks. A train takes its own two landing states. The steps share Start_a as the running
 * lamp, NowTimer as the time of the last move and Light24_sw as the glow left in each lamp.
 */
#include "table/Ani_ZeDiOpen02.h"

#include <fmt/format.h>

#include "host/audio.h"
#include "host/env.h"
#include "host/log.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/time.h"
#include "host/ui.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/DelayTime_Chk.h"

namespace {

constexpr std::string_view kInit = "PB_Init";           // set by the table: place the chase
constexpr std::string_view kS1 = "PB_S1";               // idle chase
constexpr std::string_view kRunLight1 = "PB_RunLight_1";    // plain start
constexpr std::string_view kRunLight02 = "PB_RunLight_02";  // scale opening
constexpr std::string_view kRunLight0 = "PB_RunLight_0";    // spin-up chase
constexpr std::string_view kRunLight1_1 = "PB_RunLight_1_1";  // laps until the outcome is known
constexpr std::string_view kRunLight2 = "PB_RunLight_2";  // fast stretch to a single lamp
constexpr std::string_view kRunLight3 = "PB_RunLight_3";  // slow steps to a single lamp
constexpr std::string_view kTrain2 = "PB_Train_2";        // fast stretch of a train
constexpr std::string_view kTrain3 = "PB_Train_3";        // slow steps of a train
constexpr std::string_view kRunLightOk = "PB_RunLight_OK";  // stopped: blink
constexpr std::string_view kGoEnd = "PB_GoEnd";
constexpr std::string_view kEnd = "PB_End";

constexpr int kTrainLength = 5;
constexpr int kSpinUpFrames = 96;

// The remainder of a negative number is negative or zero in C++, so the ring size is added before
// the second remainder: on 24 lamps, -3 gives 21.
int Wrap(int lamp) { return ((lamp % Ani_ZeDiOpen02::kLamps) + Ani_ZeDiOpen02::kLamps) % Ani_ZeDiOpen02::kLamps; }

}  // namespace

Ani_ZeDiOpen02::Step Ani_ZeDiOpen02::StepFor(std::string_view state) {
  struct Entry {
    std::string_view state;
    Step step;
  };
  static constexpr Entry kSteps[] = {
      {kInit, &Ani_ZeDiOpen02::Flow_Init},
      {kS1, &Ani_ZeDiOpen02::Show_S1},
      {kRunLight1, &Ani_ZeDiOpen02::Flow_RunLight_1},
      {kRunLight02, &Ani_ZeDiOpen02::Flow_RunLight_02},
      {kRunLight0, &Ani_ZeDiOpen02::Show_S2},
      {kRunLight1_1, &Ani_ZeDiOpen02::Flow_RunLight_1_1},
      {kRunLight2, &Ani_ZeDiOpen02::Flow_RunLight_2},
      {kRunLight3, &Ani_ZeDiOpen02::Flow_RunLight_3},
      {kTrain2, &Ani_ZeDiOpen02::Flow_Train_2},
      {kTrain3, &Ani_ZeDiOpen02::Flow_Train_3},
      {kRunLightOk, &Ani_ZeDiOpen02::Flow_RunLight_OK},
      {kGoEnd, &Ani_ZeDiOpen02::Flow_GoEnd},
  };
  for (const Entry& e : kSteps)
    if (e.state == state) return e.step;
  return nullptr;
}

// ---- lifecycle

void Ani_ZeDiOpen02::OnCreate() {
  // Made at creation rather than at the first frame, so the sound switch always finds them.
  Sound_Eft = &object().Add<host::AudioSource>();
  Sound_Eft->linear_rolloff = true;
  Sound_Music = &object().Add<host::AudioSource>();
  Sound_Music->linear_rolloff = true;
}

void Ani_ZeDiOpen02::OnStart() {
  if (GsData::LanguageMode == 1) {
    Sound_Music->clip = env().resources.Clip("Audio/MUSIC13");
    Sound_Music->loop = true;
    Sound_Music->Play();
  }
}

void Ani_ZeDiOpen02::Tick() {
  if (speed_ <= 1) {
    if (Step step = StepFor(OpenFlow_PB)) (this->*step)();
    return;
  }
  // At speed 4 one tick runs up to four steps and moves the ring's time by four deltas. The state
  // is read again each time because a step may change it: a run that reaches PB_RunLight_OK ends
  // the loop early.
  for (int i = 0; i < speed_; ++i) {
    // The idle chase and the stop's blink keep their pace; only a run is hurried.
    if (i > 0 && (OpenFlow_PB == "PB_S1" || OpenFlow_PB == "PB_RunLight_OK")) break;
    turbo_now_ += env().clock.Delta();
    if (Step step = StepFor(OpenFlow_PB)) (this->*step)();
  }
}

void Ani_ZeDiOpen02::SetSpeed(int speed) {
  speed = speed < 1 ? 1 : speed;
  if (speed == speed_) return;
  // These tests read the old speed_, so it is set last. Now() must not jump, or the waits measured
  // from NowTimer would break: from clock 100 with no offset, speed 3 over 2 units reaches 106,
  // and the offset becomes 106 - 102 = 4.
  if (speed_ <= 1) turbo_now_ = env().clock.Now() + offset_;  // turbo starts from the ring's time
  if (speed <= 1) offset_ = turbo_now_ - env().clock.Now();   // and leaves it where it got to
  speed_ = speed;
}

void Ani_ZeDiOpen02::SetFlow_PB(std::string_view go) {
  env().log.Info(fmt::format("{}-->{}", OpenFlow_PB, go));
  OpenFlow_PB = go;
}

// ---- runs

void Ani_ZeDiOpen02::BeginRun(int Light_inx) {
  Light_mode = Light_inx + 2;
  // Keeps the laps going until a result is drawn. A draw made before this call needs the flag set
  // again, as Show_S2 does.
  ZeDiData02::R_Start_Ok = 0;
  Run1 = 150;
  NowTimer = Now();
  Light24_sw[Start_a] = 1;
  IsTrainLightMode = false;
}

void Ani_ZeDiOpen02::Start_RunLight(int Light_inx) {
  BeginRun(Light_inx);
  SetFlow_PB(kRunLight1);
  p1 = 5;
}

void Ani_ZeDiOpen02::Start_RunLight01(int Light_inx) {
  BeginRun(Light_inx);
  SetFlow_PB(kRunLight0);
  // The chase lamps start a quarter and a half of the ring away from the running lamp.
  Start_b = Wrap(Start_a + 12);
  Start_e = Wrap(Start_a + 6);
  Start_f = Wrap(Start_a + 18);
  Light24_sw[Start_b] = Light24_sw[Start_e] = Light24_sw[Start_f] = 1;
  RunLight01_cnt = 0;
  s2_time = 0.1;
  p1 = 5;
}

void Ani_ZeDiOpen02::Start_RunLight02(int Light_inx) {
  BeginRun(Light_inx);
  SetFlow_PB(kRunLight02);
  p1 = 1;
}

// Ends a run at once from whatever state it is in, leaving the lamp at Start_a lit; false means it
// had already ended.
bool Ani_ZeDiOpen02::Open_GoEnd() {
  if (OpenFlow_PB == kEnd) return false;
  Close_Music();
  CloseAll();
  if (host::Image* lamp = Roll_Light[Start_a]) {
    lamp->enabled = true;
    lamp->SetAlpha(1);
  }
  OpenFlow_PB = kEnd;
  return true;
}

// ---- sound

void Ani_ZeDiOpen02::PlayClip(host::AudioSource* source, const std::string& path) {
  if (!source) return;
  source->clip = env().resources.Clip(path);
  source->loop = false;
  source->Play();
}

void Ani_ZeDiOpen02::Play_Music() {
  if (!Sound_Music) return;
  Sound_Music->clip = nullptr;
  PlayClip(Sound_Music, fmt::format("Audio/MUSIC{:02d}", env().random.Range(10, 15)));
}

void Ani_ZeDiOpen02::Close_Music() {
  if (Sound_Music) Sound_Music->Stop();
}

void Ani_ZeDiOpen02::TickSound() {
  if (!Sound_Eft) return;
  Sound_Eft->clip = RunLight;
  Sound_Eft->loop = false;
  Sound_Eft->Play();
}

void Ani_ZeDiOpen02::PlaySound_Eft(int mode) {
  if (mode == 1) TickSound();
  else if (mode == 2) PlayClip(Sound_Eft, "Audio/Put08");
}

// ---- idle chase

void Ani_ZeDiOpen02::Flow_Init() {
  // Open_ini: the four chase lamps
  Start_a = 0;
  Start_b = 12;
  Start_e = 6;
  Start_f = 18;
  for (int k : {Start_a, Start_b, Start_e, Start_f}) Light24_sw[k] = 1;
  // Init_Light: lamp 0 and the outer rate lamps
  for (host::Image* lamp : Roll_Light)
    if (lamp) lamp->enabled = false;
  if (Roll_Light[0]) Roll_Light[0]->enabled = true;
  SetRateLamps(0, 5);
  NowTimer = Now();
  SetFlow_PB(kS1);
}

void Ani_ZeDiOpen02::ChaseStep() {
  // Two lamps run forward and two back, so they cross. From the Flow_Init positions 0 and 6, three
  // steps put Start_a and Start_e both on lamp 3, where the later show call decides the sprite.
  Start_a = Wrap(Start_a + 1);
  Start_b = Wrap(Start_b + 1);
  Start_e = Wrap(Start_e - 1);
  Start_f = Wrap(Start_f - 1);
  auto show = [&](int k, size_t look) {
    Light24_sw[k] = 1;
    host::Image* lamp = Roll_Light[k];
    if (!lamp) return;
    lamp->enabled = true;
    lamp->SetAlpha(1);
    if (look < Light_Tx.size()) lamp->sprite = Light_Tx[look];
  };
  show(Start_a, 2);
  show(Start_b, 2);
  show(Start_e, 1);
  show(Start_f, 1);
  NowTimer = Now();
}

void Ani_ZeDiOpen02::Show_S1() {
  // A step every 0.06 and a fade of 0.2 leave a tail of about three lamps behind each one.
  if (table::DelayTime_Chk(Now(), NowTimer, 0.06)) ChaseStep();
  CheckLightTimer(5);
}

// ---- openings

// One lamp forward once `interval` has passed while fast steps are left: the new lamp gets
// `glow` and is lit, the step uses `used` of Run1, and ticks.
void Ani_ZeDiOpen02::FastStep(double interval, float glow, int32_t used) {
  // Callers test Run1 for exactly 0, so `used` has to divide the starting value.
  if (!table::DelayTime_Chk(Now(), NowTimer, interval) || Run1 < 1) return;
  Advance();
  Light24_sw[Start_a] = glow;
  LightOn(Start_a);
  NowTimer = Now();
  Run1 -= used;
  TickSound();
}

void Ani_ZeDiOpen02::Flow_RunLight_1() {
  // The wait shrinks as Run1 falls from 150 by tens: 0.151 for the first of 15 steps, 0.011 for
  // the last.
  FastStep(Run1 * 0.001 + 0.001, 1, 10);
  CheckLightTimer(5);
  // Also waits for the last lamp to go dark, so the next state starts with no old glow on it.
  if (Run1 == 0 && Light24_sw[Start_a] == 0) {
    NowTimer = Now();
    SetFlow_PB(kRunLight1_1);
    Run1 = 24;
  }
  ShowRunRateLight();
}

void Ani_ZeDiOpen02::Flow_RunLight_02() {
  // p1 is both the step count and the clip number, so seven steps play Put01 to Put07 and 8 means
  // finished.
  if (table::DelayTime_Chk(Now(), NowTimer, 0.15) && p1 <= 7) {
    Advance();
    Light24_sw[Start_a] = 1;
    LightOn(Start_a);
    NowTimer = Now();
    PlayClip(Sound_Eft, fmt::format("Audio/Put0{}", p1));
    p1 += 1;
  }
  CheckLightTimer(5);
  if (p1 == 8 && Light24_sw[Start_a] == 0) {
    NowTimer = Now();
    SetFlow_PB(kRunLight1_1);
    Run1 = 24;
  }
  ShowRunRateLight();
}

void Ani_ZeDiOpen02::Show_S2() {
  if (table::DelayTime_Chk(Now(), NowTimer, s2_time)) {
    ChaseStep();
    s2_time -= 0.01;
    TickSound();
  }
  CheckLightTimer(5);
  // Counted in frames, not time: the chase lasts 96 frames at any frame rate.
  RunLight01_cnt += 1;
  if (RunLight01_cnt == kSpinUpFrames) {
    // The order matters: CloseAll would wipe the glow BeginRun gives Start_a, and Start_RunLight
    // sets its own state and Run1, which the lines after it replace.
    CloseAll();
    Start_RunLight(0);
    ZeDiData02::R_Start_Ok = 1;  // the outcome was drawn at the spin start; Start_RunLight cleared the flag
    NowTimer = Now();
    SetFlow_PB(kRunLight1_1);
    Run1 = 24;
  }
}

// ---- laps and landing

void Ani_ZeDiOpen02::Flow_RunLight_1_1() {
  FastStep(Run1 * 0.0001 + 0.001, 0.3f, 1);
  CheckLightTimer(6);
  if (Run1 > 0 || Light24_sw[Start_a] != 0) return;
  if (ZeDiData02::R_Start_Ok == 0) {
    // One more full lap, which ends on the same lamp.
    Run1 = 24;
    env().log.Info("Run1=24");
    return;
  }
  if (ZeDiData02::R_Start_Ok != 1) return;
  // The landing: Run1 fast and Run2 slow steps end exactly on the drawn lamp.
  Run2 = env().random.Range(3, 7);
  // 72 is three laps of 24. With Start_a 20, Run2 4 and lamp 5 drawn, Run1 is 53, and 57 steps
  // from 20 reach 77, which wraps to 5.
  Run1 = ZeDiData02::R_LightNum + 72 - Start_a - Run2;
  NowTimer = Now();
  if (ZeDiData02::R_LightNum5[4] == 0) {
    SetFlow_PB(kRunLight2);
  } else {
    SetFlow_PB(kTrain2);
    if (Sound_Music) Sound_Music->clip = nullptr;
    PlayClip(Sound_Music, "Audio/Train");
    IsTrainLightMode = true;
  }
}

void Ani_ZeDiOpen02::Flow_RunLight_2() {
  FastStep(Run1 * 0.0001 + 0.001, 0.3f, 1);
  CheckLightTimer(6);
  if (Run1 == 0 && Light24_sw[Start_a] == 0) {
    Light24_sw[Start_a] = 1;
    LightOn(Start_a);
    NowTimer = Now();
    SetFlow_PB(kRunLight3);
  }
  ShowRunRateLight();
}

void Ani_ZeDiOpen02::Flow_RunLight_3() {
  ShowRunRateLight();
  // No fade here: exactly one lamp is lit while the light slows down.
  if (!table::DelayTime_Chk(Now(), NowTimer, 1.2 - 0.15 * Run2) || Run2 < 1) return;
  // Nothing fades in this state, so the old lamp is switched off by hand before the light moves.
  Light24_sw[Start_a] = 0;
  if (Roll_Light[Start_a]) Roll_Light[Start_a]->enabled = false;
  Advance();
  Light24_sw[Start_a] = 0;
  LightOn(Start_a);
  NowTimer = Now();
  // The wait grows as Run2 falls: starting at 4, the steps take 0.6, 0.75, 0.9 and 1.05.
  Run2 -= 1;
  if (Run2 > 0) {
    TickSound();
    return;
  }
  LightOn(Start_a);
  NowTimer = Now();
  PlayClip(Sound_Eft, "Audio/Put08");
  OpenFlow_PB = kRunLightOk;
  ShowRunRateLight_OK();
}

void Ani_ZeDiOpen02::Flow_Train_2() {
  // No fade runs during a train: each lamp keeps glow 1 until CheckTrainLightTimer puts it out.
  FastStep(Run1 * 0.0001 + 0.03, 1, 1);
  if (Run1 == 0) {
    Light24_sw[Start_a] = 1;
    LightOn(Start_a);
    NowTimer = Now();
    SetFlow_PB(kTrain3);
  }
  CheckTrainLightTimer(kTrainLength);
  ShowRunRateLight();
}

void Ani_ZeDiOpen02::Flow_Train_3() {
  ShowRunRateLight();
  if (table::DelayTime_Chk(Now(), NowTimer, 1.2 - 0.15 * Run2) && Run2 >= 1) {
    Advance();
    // CheckTrainLightTimer skips lamps with no glow, so without this the tail would stay lit.
    Light24_sw[Start_a] = 1;
    LightOn(Start_a);
    NowTimer = Now();
    Run2 -= 1;
    if (Run2 > 0) {
      TickSound();
    } else {
      LightOn(Start_a);
      NowTimer = Now();
      PlayClip(Sound_Eft, "Audio/Put08");
      SetFlow_PB(kRunLightOk);
      ShowRunRateLight_OK();
    }
  }
  CheckTrainLightTimer(kTrainLength);
}

// ---- stopped

void Ani_ZeDiOpen02::Flow_RunLight_OK() {
  if (!table::DelayTime_Chk(Now(), NowTimer, 0.1)) return;
  NowTimer = Now();
  if (!IsTrainLightMode) {
    host::Image* lamp = Roll_Light[Start_a];
    if (!lamp) return;
    if (lamp->color.a == 1) {
      lamp->SetAlpha(0);
    } else {
      lamp->SetAlpha(1);
      if (static_cast<size_t>(Light_mode) < Light_Tx.size()) lamp->sprite = Light_Tx[Light_mode];
    }
    return;
  }
  for (int back = 0; back < kTrainLength; ++back) {
    host::Image* lamp = Roll_Light[Wrap(Start_a - back)];
    if (lamp) lamp->SetAlpha(lamp->color.a == 1 ? 0 : 1);
  }
}

void Ani_ZeDiOpen02::Flow_GoEnd() {
  if (Sound_Eft) Sound_Eft->Stop();
  CloseAll();
  LightOn(Start_a);
  OpenFlow_PB = kEnd;
}

// ---- lamp operations

void Ani_ZeDiOpen02::LightOn(int k) {
  host::Image* lamp = Roll_Light[k];
  if (!lamp) return;
  lamp->enabled = true;
  lamp->SetAlpha(1);
  // A negative Light_mode becomes a huge size_t and fails this test too, so the sprite stays as it
  // was.
  if (static_cast<size_t>(Light_mode) < Light_Tx.size()) lamp->sprite = Light_Tx[Light_mode];
}

void Ani_ZeDiOpen02::Advance() { Start_a = Wrap(Start_a + 1); }

void Ani_ZeDiOpen02::CheckLightTimer(float speed) {
  // At speed 5 a glow of 1 lasts 0.2 on the clock; at speed 6 a glow of 0.3 lasts 0.05.
  const float fade = static_cast<float>(Delta()) * speed;
  for (int i = 0; i < kLamps; ++i) {
    // From glow 1 the lamp stays at full alpha down to 0.5, drops to 0.8, then to 0.6 below 0.3,
    // and is disabled at 0.
    float& glow = Light24_sw[i];
    if (glow <= 0) continue;
    glow -= fade;
    host::Image* lamp = Roll_Light[i];
    if (glow <= 0) {
      glow = 0;
      if (lamp) lamp->enabled = false;
    } else if (lamp && glow > 0.3f && glow < 0.5f) {
      lamp->SetAlpha(0.8f);
    } else if (lamp && glow < 0.3f) {
      lamp->SetAlpha(0.6f);
    }
  }
}

void Ani_ZeDiOpen02::CheckTrainLightTimer(int LightNum) {
  // The head moves at most one lamp between calls, so one lamp needs checking. With length 5 and
  // the head at 2, lamp 21 goes out and 2, 1, 0, 23 and 22 stay lit.
  const int k = Wrap(Start_a - LightNum);
  if (Light24_sw[k] <= 0) return;
  Light24_sw[k] = 0;
  if (Roll_Light[k]) Roll_Light[k]->enabled = false;
}

void Ani_ZeDiOpen02::CloseAll() {
  Light24_sw.fill(0);
  for (host::Image* lamp : Roll_Light)
    if (lamp) lamp->enabled = false;
}

void Ani_ZeDiOpen02::SetRateLamps(int first, int second) {
  for (host::Image* lamp : Bet_Light)
    if (lamp) lamp->enabled = false;
  for (int k : {first, second})
    if (k >= 0 && k < kRateLamps && Bet_Light[k]) Bet_Light[k]->enabled = true;
}

void Ani_ZeDiOpen02::ShowRunRateLight() {
  if (Start_Cnt < 10) {
    Start_Cnt += Delta() * 100;
    return;
  }
  Start_c = Start_c >= 2 ? 0 : Start_c + 1;
  Start_d = Start_d >= 5 ? 3 : Start_d + 1;  // 2 at construction, so the first move lands on 3
  Start_Cnt = 0;
  SetRateLamps(Start_c, Start_d);
}

// The second group of rate lamps starts at index 3: R_Rate1 of 1 and R_Rate2 of 2 light lamps 1
// and 5.
void Ani_ZeDiOpen02::ShowRunRateLight_OK() { SetRateLamps(ZeDiData02::R_Rate1, ZeDiData02::R_Rate2 + 3); }

double Ani_ZeDiOpen02::Now() const { return speed_ > 1 ? turbo_now_ : env().clock.Now() + offset_; }
// The frame's own delta even in turbo, where the extra speed comes from Tick calling the steps
// several times.
double Ani_ZeDiOpen02::Delta() const { return env().clock.Delta(); }
