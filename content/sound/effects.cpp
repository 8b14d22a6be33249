#include <cmath>
#include <cstdint>

#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "content/sound/synth.h"

namespace sound {
namespace {

// Each effect is a function of nothing; its length is fixed here and registered with it.

// A small wooden knock rather than a beep: a damped body near 700 Hz with the off-key
// overtone of a struck block, and a soft tap of noise. The mixer varies pitch and level
// on each play and ducks it as the ticks crowd.
host::Pcm Tick() {
  Mix m(0.045);
  m.Note(0, 0.001, 760, {Wave::kSine, {0.0004, 0.022, 0, 0.01}, 0.6}, 690);
  m.Note(0, 0.001, 1980, {Wave::kSine, {0.0003, 0.008, 0, 0.005}, 0.18});
  m.Note(0, 0.002, 0, {Wave::kNoise, {0.0003, 0.005, 0, 0.004}, 0.3, 0.5, 0, 0, 3200, 400});
  return m.Render(kFrequentLevel);
}

// A C-major scale from C5: bright sine notes with a soft octave-free body, so their pitch is plain.
host::Pcm PutNote(int step) {
  static constexpr int kScale[8] = {72, 74, 76, 77, 79, 81, 83, 84};
  Mix m(0.2);
  const double f = Midi(kScale[step]);
  m.Note(0, 0.08, f, {Wave::kSine, {0.003, 0.1, 0.3, 0.1}, 0.6});
  m.Note(0, 0.05, f, {Wave::kTriangle, {0.002, 0.06, 0.2, 0.08}, 0.25});
  return m.Render();
}

host::Pcm PutAll() {  // a bright two-note chord: every slot at once
  Mix m(0.25);
  for (int n : {72, 76, 79}) m.Note(0, 0.1, Midi(n), {Wave::kSine, {0.003, 0.12, 0.3, 0.12}, 0.35});
  m.Note(0.05, 0.08, Midi(84), {Wave::kTriangle, {0.002, 0.08, 0.2, 0.1}, 0.3});
  return m.Render();
}

host::Pcm Train() {
  // Chuffs speeding up under a two-tone whistle.
  Mix m(1.6);
  double t = 0;
  for (int i = 0; i < 10; ++i) {
    m.Note(t, 0.03, 0, {Wave::kNoise, {0.003, 0.06, 0.1, 0.05}, 0.45, 0.5, 0, 0, 2500, 300});
    t += 0.16 - i * 0.008;
  }
  const Voice whistle{Wave::kSine, {0.04, 0.1, 0.8, 0.2}, 0.3, 0.5, 0.15, 6};
  m.Note(0.1, 0.5, Midi(81), whistle);
  m.Note(0.1, 0.5, Midi(85), whistle);
  m.Note(0.75, 0.55, Midi(81), whistle);
  m.Note(0.75, 0.55, Midi(86), whistle);
  return m.Render();
}

host::Pcm AddCoin() {
  // Coin dings, eight a second, climbing a major scale over four seconds, so a long count
  // rises as it runs; each dies out before the next, so the loop's seam is seamless.
  static constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
  Mix m(4.0);
  for (int i = 0; i < 32; ++i) {
    const int step = i / 2, note = 76 + 12 * (step / 7) + kScale[step % 7];
    const double t = i * 0.125;
    m.Note(t, 0.02, Midi(note), {Wave::kSquare, {0.001, 0.04, 0.2, 0.04}, 0.22, 0.25});
    m.Note(t + 0.03, 0.02, Midi(note + 5), {Wave::kSquare, {0.001, 0.04, 0.15, 0.04}, 0.2, 0.25});
  }
  return m.Render(Master{-17});
}

host::Pcm HaveWin() {
  Mix m(1.2);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i)
    m.Note(i * 0.08, i == 4 ? 0.45 : 0.07, Midi(notes[i]), {Wave::kSquare, {0.004, 0.08, 0.6, 0.2}, 0.25, 0.25, i == 4 ? 0.2 : 0});
  m.Note(0.32, 0.5, Midi(60), {Wave::kTriangle, {0.01, 0.2, 0.6, 0.2}, 0.4});
  for (int i = 0; i < 6; ++i)  // sparkle
    m.Note(0.4 + i * 0.09, 0.02, Midi(96 + (i % 3) * 2), {Wave::kSine, {0.001, 0.05, 0, 0.05}, 0.18});
  return m.Render(Master{-13});  // a won gamble is a win: over every loss
}

host::Pcm Stop() {  // a falling "wah-wah": the gamble is lost
  Mix m(0.9);
  const Voice v{Wave::kSaw, {0.01, 0.1, 0.7, 0.1}, 0.35, 0.5, 0.25, 7, 1400};
  m.Note(0, 0.22, Midi(64), v, Midi(63));
  m.Note(0.25, 0.22, Midi(62), v, Midi(61));
  m.Note(0.5, 0.3, Midi(60), v, Midi(55));
  return m.Render(Master{-20});  // a loss, heard but under every win
}

host::Pcm Cannon() {
  Mix m(0.35);
  m.Note(0, 0.02, 0, {Wave::kNoise, {0.001, 0.15, 0, 0.1}, 0.7, 0.5, 0, 0, 1800});
  m.Note(0, 0.12, 220, {Wave::kSine, {0.001, 0.15, 0.2, 0.1}, 0.7}, 55);
  return m.Render();
}

host::Pcm NetHit() {  // a soft, low "thwup": the coin and the clock that follow sit above it
  Mix m(0.3);
  m.Note(0, 0.05, 0, {Wave::kNoise, {0.001, 0.08, 0, 0.05}, 0.35, 0.5, 0, 0, 2200, 300});
  m.Note(0, 0.1, 330, {Wave::kTriangle, {0.002, 0.1, 0.2, 0.1}, 0.45}, 520);
  return m.Render();
}

host::Pcm GetCoin() {  // the classic two-step coin pickup, high and bright, over the net's thud
  Mix m(0.4);
  m.Note(0, 0.06, Midi(95), {Wave::kSquare, {0.001, 0.05, 0.5, 0.02}, 0.3, 0.5});
  m.Note(0.07, 0.18, Midi(100), {Wave::kSquare, {0.001, 0.1, 0.4, 0.12}, 0.3, 0.5});
  return m.Render(Master{-12});
}

host::Pcm GetClock() {  // a tick-tock and a rising chime: time added
  Mix m(0.6);
  for (int i = 0; i < 2; ++i)
    m.Note(i * 0.1, 0.002, i ? 1400 : 1900, {Wave::kSine, {0.0005, 0.03, 0, 0.02}, 0.6});
  m.Note(0.2, 0.2, Midi(79), {Wave::kSine, {0.003, 0.2, 0.4, 0.15}, 0.5}, Midi(91));
  m.Note(0.2, 0.2, Midi(86), {Wave::kTriangle, {0.003, 0.2, 0.3, 0.15}, 0.25});
  return m.Render(Master{-11});
}

host::Pcm Click() {  // every button: short and soft, a touch heard rather than a sound
  Mix m(0.08);
  m.Note(0, 0.015, 1200, {Wave::kSine, {0.001, 0.03, 0, 0.02}, 0.6}, 700);
  m.Note(0, 0.003, 0, {Wave::kNoise, {0.0005, 0.008, 0, 0.005}, 0.25, 0.5, 0, 0, 8000, 3000});
  return m.Render(Master{-22});
}

// The three sizes of win. Small: a quick bright rise; bigger: a run up to a held chord;
// the top: a brass fanfare over drums and a cymbal.
host::Pcm WinSmall() {
  Mix m(0.8);
  const int notes[] = {88, 91, 96};
  for (int i = 0; i < 3; ++i)
    m.Note(i * 0.07, i == 2 ? 0.25 : 0.06, Midi(notes[i]), {Wave::kSquare, {0.002, 0.06, 0.5, 0.15}, 0.25, 0.25});
  for (int i = 0; i < 3; ++i) m.Note(0.25 + i * 0.08, 0.02, Midi(100 + i * 3), {Wave::kSine, {0.001, 0.06, 0, 0.06}, 0.15});
  return m.Render(kWinLevels[0]);
}

host::Pcm WinMedium() {
  Mix m(1.5);
  const int run[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) m.Note(i * 0.075, 0.06, Midi(run[i]), {Wave::kSquare, {0.002, 0.05, 0.5, 0.06}, 0.22, 0.25});
  for (int n : {84, 88, 91}) m.Note(0.45, 0.6, Midi(n), {Wave::kSquare, {0.005, 0.2, 0.6, 0.3}, 0.14, 0.5, 0.15, 6});
  m.Note(0.45, 0.6, Midi(48), {Wave::kTriangle, {0.005, 0.2, 0.7, 0.3}, 0.5});
  for (int i = 0; i < 8; ++i) m.Note(0.5 + i * 0.07, 0.02, Midi(96 + (i % 4) * 2), {Wave::kSine, {0.001, 0.05, 0, 0.05}, 0.16});
  return m.Render(kWinLevels[1]);
}

host::Pcm WinBig() {
  Mix m(3.2);
  const Voice brass{Wave::kSaw, {0.025, 0.1, 0.8, 0.15}, 0.3, 0.5, 0.12, 5.5, 3200};
  // Three pickups and a long note, then a climb to a held chord: da-da-da daah, da-da daaah.
  struct Beat { double at, held; int note; };
  for (const Beat& b : {Beat{0, 0.1, 67}, Beat{0.14, 0.1, 67}, Beat{0.28, 0.1, 67}, Beat{0.42, 0.45, 72},
                        Beat{0.95, 0.18, 76}, Beat{1.17, 0.18, 79}, Beat{1.39, 1.1, 84}}) {
    m.Note(b.at, b.held, Midi(b.note), brass);
    if (b.held > 0.3) {  // harmony under the long notes
      m.Note(b.at, b.held, Midi(b.note - 5), brass);
      m.Note(b.at, b.held, Midi(b.note - 8), brass);
    }
  }
  const Voice drum{Wave::kSine, {0.001, 0.25, 0, 0.1}, 0.8};
  for (double t : {0.0, 0.42, 0.95, 1.17, 1.39, 1.9, 2.2})
    m.Note(t, 0.1, t >= 1.39 ? 98 : 110, drum, 55);
  m.Note(1.39, 0.05, 0, {Wave::kNoise, {0.002, 1.4, 0, 0.3}, 0.35, 0.5, 0, 0, 0, 5000});  // the cymbal
  for (int i = 0; i < 12; ++i) m.Note(1.5 + i * 0.09, 0.02, Midi(96 + (i % 4) * 3), {Wave::kSine, {0.001, 0.06, 0, 0.06}, 0.14});
  return m.Render(kWinLevels[2]);
}

// A quiet bed under the lobby and the table: two soft chords swelling in turn, over air.
host::Pcm Ambient() {
  Mix m(10);
  const Voice pad{Wave::kSine, {1.5, 0.5, 0.8, 2.0}, 0.12, 0.5, 0.05, 0.3};
  for (int n : {48, 55, 64, 71}) m.Note(0, 3.5, Midi(n), pad);
  for (int n : {45, 52, 60, 67}) m.Note(4, 3.5, Midi(n), pad);
  m.Note(0, 8, 0, {Wave::kNoise, {0.01, 0.01, 1, 0.01}, 0.05, 0.5, 0, 0, 900, 120});
  m.Fold(8);
  return m.Render(kBedLevel);
}

// The fish room's water: a low wash and bubbles rising here and there.
host::Pcm Water() {
  Mix m(6.5);
  m.Note(0, 6, 0, {Wave::kNoise, {0.25, 0.01, 1, 0.25}, 0.3, 0.5, 0, 0, 700, 90});
  uint32_t r = 0x51ED2701;
  for (int i = 0; i < 22; ++i) {
    r = r * 1664525u + 1013904223u;
    const double at = (r >> 8) % 5800 / 1000.0, f = 350 + (r >> 20) % 500;
    m.Note(at, 0.03, f, {Wave::kSine, {0.002, 0.03, 0.3, 0.02}, 0.35}, f * 2.4);
  }
  m.Fold(6);
  return m.Render(Master{-32});
}

// The bonus round's end: a beep for each of the last seconds, a falling whistle when the
// time is up, a bright cadence for the score; a big fish's catch, a shower of coins.
host::Pcm RoundWarn() {
  Mix m(0.3);
  m.Note(0, 0.06, Midi(91), {Wave::kSquare, {0.002, 0.03, 0.6, 0.03}, 0.25, 0.5});
  m.Note(0.09, 0.06, Midi(91), {Wave::kSquare, {0.002, 0.03, 0.6, 0.03}, 0.25, 0.5});
  return m.Render(Master{-15});
}

host::Pcm RoundTimeUp() {
  Mix m(1.0);
  m.Note(0, 0.55, Midi(84), {Wave::kSquare, {0.005, 0.1, 0.8, 0.2}, 0.25, 0.5, 0.2, 7}, Midi(67));
  m.Note(0, 0.55, Midi(79), {Wave::kSquare, {0.005, 0.1, 0.8, 0.2}, 0.18, 0.25}, Midi(62));
  m.Note(0.55, 0.05, 110, {Wave::kSine, {0.001, 0.3, 0, 0.1}, 0.7}, 55);
  return m.Render(Master{-12});
}

host::Pcm RoundResult() {
  Mix m(1.8);
  const int notes[] = {79, 84, 88, 91, 96};
  for (int i = 0; i < 5; ++i) m.Note(i * 0.1, 0.08, Midi(notes[i]), {Wave::kSquare, {0.002, 0.06, 0.5, 0.08}, 0.22, 0.25});
  for (int n : {84, 88, 91, 96}) m.Note(0.5, 0.7, Midi(n), {Wave::kTriangle, {0.005, 0.2, 0.6, 0.4}, 0.3});
  m.Note(0.5, 0.7, Midi(48), {Wave::kTriangle, {0.005, 0.2, 0.7, 0.4}, 0.5});
  return m.Render(Master{-13});
}

host::Pcm RoundBigCatch() {
  Mix m(1.0);
  for (int i = 0; i < 8; ++i) {
    const int note = 91 + i * 2;
    m.Note(i * 0.05, 0.03, Midi(note), {Wave::kSquare, {0.001, 0.05, 0.4, 0.05}, 0.22, 0.5});
    m.Note(i * 0.05 + 0.025, 0.03, Midi(note + 5), {Wave::kSquare, {0.001, 0.05, 0.3, 0.05}, 0.18, 0.5});
  }
  for (int n : {84, 88, 91}) m.Note(0.4, 0.35, Midi(n), {Wave::kTriangle, {0.003, 0.15, 0.5, 0.2}, 0.3});
  return m.Render(Master{-11});
}

// The clip's length is that of the mix its function builds.
ClipDef Def(const char* path, double length, std::function<host::Pcm()> make, host::ClipPlay play = {}) {
  return {path, length, std::move(make), play};
}

}  // namespace

std::vector<ClipDef> EffectClips() {
  std::vector<ClipDef> out{
      // The tick repeats thousands of times an hour: a little different each time.
      Def(kRunLight, 0.045, Tick, {.pitch_jitter = 1.5, .level_jitter = 1.5, .crowd_duck = 0.1}),
      Def(kPutAll, 0.25, PutAll),   Def(kTrain, 1.6, Train),     Def(kAddCoin, 4.0, AddCoin),
      Def(kHaveWin, 1.2, HaveWin),  Def(kStop, 0.9, Stop),       Def(kCannon, 0.35, Cannon, {.pitch_jitter = 0.5, .level_jitter = 1.0, .crowd_duck = 0.15}),
      Def(kNetHit, 0.3, NetHit, {.pitch_jitter = 0.5, .level_jitter = 1.0, .crowd_duck = 0.1}),    Def(kGetCoin, 0.4, GetCoin), Def(kGetClock, 0.6, GetClock),
      Def(kClick, 0.08, Click),     Def(kWinTier[0], 0.8, WinSmall), Def(kWinTier[1], 1.5, WinMedium),
      Def(kWinTier[2], 3.2, WinBig), Def(kAmbient, 8.0, Ambient), Def(kWater, 6.0, Water),
      Def(kRoundWarn, 0.3, RoundWarn), Def(kRoundTimeUp, 1.0, RoundTimeUp), Def(kRoundResult, 1.8, RoundResult),
      Def(kRoundBigCatch, 1.0, RoundBigCatch),
  };
  for (int i = 0; i < 8; ++i) out.push_back(Def(kPut[i], 0.2, [i] { return PutNote(i); }));
  return out;
}

}  // namespace sound
