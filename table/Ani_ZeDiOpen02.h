#pragma once
// The light ring: the 24 ring lamps, the two groups of three rate lamps, and the
// machine's ticks, notes and music. Idle chase, three openings, laps until the spin's
// outcome is known, a landing on the drawn lamp or train, then a blink until the next
// show. Sits beside PlayZeDiGame02 on the table's screen object.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/object.h"

namespace host {
class Image;
class AudioSource;
struct AudioClip;
struct Sprite;
}  // namespace host

class Ani_ZeDiOpen02 : public host::Component {
 public:
  static constexpr int kLamps = 24;
  static constexpr int kRateLamps = 6;

  // Set by the table's template
  std::vector<const host::Sprite*> Light_Tx;            // [1], [2]: chase looks; [Light_mode]: running lamp
  std::array<host::Image*, kLamps> Roll_Light{};       // ring lamp i is lamp i of the lamp tables
  std::array<host::Image*, kRateLamps> Bet_Light{};    // [0..2] first group, [3..5] second group
  const host::AudioClip* RunLight = nullptr;           // tick of one lamp step

  // Made with the controller
  host::AudioSource* Sound_Eft = nullptr;    // ticks, notes, the stop sound
  host::AudioSource* Sound_Music = nullptr;  // music and the train jingle

  // State
  std::string OpenFlow_PB;                   // the ring's state; "PB_RunLight_OK" once stopped
  std::array<float, kLamps> Light24_sw{};    // glow left on each lamp; 0 is dark
  int Start_a = 0;                           // the running lamp: the ring's position
  int Start_b = 12, Start_e = 6, Start_f = 18;  // the other chase lamps
  int Run1 = 0;                              // steps left in the fast stretch (also its pace)
  int Run2 = 0;                              // slow steps left before the stop
  int p1 = 1;                                // note counter of the scale opening
  int RunLight01_cnt = 0;                    // frames of the spin-up chase
  double s2_time = 0;                        // step interval of the spin-up chase, seconds
  int Light_mode = 0;                        // Light_Tx index of the running lamp
  bool IsTrainLightMode = false;             // the current stop is a train
  int Start_c = 0;                           // lit lamp of the first rate group while cycling
  int Start_d = 2;                           // lit lamp of the second rate group while cycling
  double Start_Cnt = 0;                      // paces the rate-lamp cycle, hundredths of a second
  double NowTimer = 0;                       // clock of the last step or state change

  // Runs, called by the table
  void Start_RunLight(int Light_inx);    // plain start: 15 accelerating steps
  void Start_RunLight01(int Light_inx);  // spin-up chase of 96 frames
  void Start_RunLight02(int Light_inx);  // scale opening: seven notes
  bool Open_GoEnd();                     // ends any show, current lamp lit; false if already ended

  // State and sound
  void SetFlow_PB(std::string_view go);     // logs old state, "-->", new state, then sets it
  void Play_Music();                       // one of "Audio/MUSIC10".."Audio/MUSIC14", once
  void Close_Music();
  void PlaySound_Eft(int mode);            // 1: tick; 2: "Audio/Put08"; others: nothing
  void SetSpeed(int speed);                // 2: a run steps twice a frame on a clock of its own (turbo)

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

 private:
  using Step = void (Ani_ZeDiOpen02::*)();
  static Step StepFor(std::string_view state);  // nullptr: a state with no step

  // One function per state
  void Flow_Init();
  void Show_S1();
  void Flow_RunLight_1();
  void Flow_RunLight_02();
  void Show_S2();
  void Flow_RunLight_1_1();
  void Flow_RunLight_2();
  void Flow_RunLight_3();
  void Flow_Train_2();
  void Flow_Train_3();
  void Flow_RunLight_OK();
  void Flow_GoEnd();

  // Lamp operations
  void BeginRun(int Light_inx);                  // common part of the three starts
  void LightOn(int k);                           // enabled, alpha 1, running sprite
  void Advance();                                // Start_a one lamp on, 23 wraps to 0
  void FastStep(double interval, float glow, int32_t used);  // a timed lamp step of the fast stretches
  void TickSound();
  void CheckLightTimer(float speed);             // fade every glow
  void CheckTrainLightTimer(int LightNum);       // drop the lamp LightNum behind the head
  void CloseAll();                               // dark ring
  void ChaseStep();                              // one step of the idle and spin-up chases
  void ShowRunRateLight();                       // rate-lamp cycle
  void ShowRunRateLight_OK();                    // rate lamps show the spin's rates
  void SetRateLamps(int first, int second);
  void PlayClip(host::AudioSource* source, const std::string& path);
  double Now() const;
  double Delta() const;

  // Turbo: the ring keeps a clock of its own that runs `speed_` times as fast during a run.
  // At speed 1 it is the game's clock, plus what turbo once put ahead.
  int speed_ = 1;
  double turbo_now_ = 0;
  double offset_ = 0;
};
