#include <cmath>

#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "content/sound/synth.h"

namespace sound {
namespace {

// Each effect is a function of nothing; its length is fixed here and registered with it.

host::Pcm Tick() {
  Mix m(0.045);
  m.Note(0, 0.004, 0, {Wave::kNoise, {0.0005, 0.012, 0, 0.01}, 0.6, 0.5, 0, 0, 9000, 2500});
  m.Note(0, 0.01, 2400, {Wave::kSine, {0.0005, 0.02, 0, 0.01}, 0.5});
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
  // Four coin dings in exactly half a second, each dying out before the next: it loops seamlessly.
  Mix m(0.5);
  for (int i = 0; i < 4; ++i) {
    const double t = i * 0.125;
    m.Note(t, 0.02, 1976, {Wave::kSquare, {0.001, 0.04, 0.2, 0.04}, 0.22, 0.25});
    m.Note(t + 0.03, 0.02, 2637, {Wave::kSquare, {0.001, 0.04, 0.15, 0.04}, 0.2, 0.25});
  }
  return m.Render();
}

host::Pcm HaveWin() {
  Mix m(1.2);
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i)
    m.Note(i * 0.08, i == 4 ? 0.45 : 0.07, Midi(notes[i]), {Wave::kSquare, {0.004, 0.08, 0.6, 0.2}, 0.25, 0.25, i == 4 ? 0.2 : 0});
  m.Note(0.32, 0.5, Midi(60), {Wave::kTriangle, {0.01, 0.2, 0.6, 0.2}, 0.4});
  for (int i = 0; i < 6; ++i)  // sparkle
    m.Note(0.4 + i * 0.09, 0.02, Midi(96 + (i % 3) * 2), {Wave::kSine, {0.001, 0.05, 0, 0.05}, 0.18});
  return m.Render();
}

host::Pcm Stop() {  // a falling "wah-wah": the gamble is lost
  Mix m(0.9);
  const Voice v{Wave::kSaw, {0.01, 0.1, 0.7, 0.1}, 0.35, 0.5, 0.25, 7, 1400};
  m.Note(0, 0.22, Midi(64), v, Midi(63));
  m.Note(0.25, 0.22, Midi(62), v, Midi(61));
  m.Note(0.5, 0.3, Midi(60), v, Midi(55));
  return m.Render();
}

host::Pcm Cannon() {
  Mix m(0.35);
  m.Note(0, 0.02, 0, {Wave::kNoise, {0.001, 0.15, 0, 0.1}, 0.7, 0.5, 0, 0, 1800});
  m.Note(0, 0.12, 220, {Wave::kSine, {0.001, 0.15, 0.2, 0.1}, 0.7}, 55);
  return m.Render();
}

host::Pcm NetHit() {
  Mix m(0.3);
  m.Note(0, 0.05, 0, {Wave::kNoise, {0.001, 0.08, 0, 0.05}, 0.35, 0.5, 0, 0, 5000, 800});
  m.Note(0, 0.1, 880, {Wave::kTriangle, {0.002, 0.1, 0.2, 0.1}, 0.45}, 1320);
  return m.Render();
}

host::Pcm GetCoin() {  // the classic two-step coin pickup
  Mix m(0.4);
  m.Note(0, 0.06, Midi(83), {Wave::kSquare, {0.001, 0.05, 0.5, 0.02}, 0.3, 0.5});
  m.Note(0.07, 0.18, Midi(88), {Wave::kSquare, {0.001, 0.1, 0.4, 0.12}, 0.3, 0.5});
  return m.Render();
}

host::Pcm GetClock() {  // a ticking pair and a rising chime: time added
  Mix m(0.6);
  for (int i = 0; i < 2; ++i)
    m.Note(i * 0.1, 0.005, 0, {Wave::kNoise, {0.0005, 0.02, 0, 0.01}, 0.5, 0.5, 0, 0, 7000, 2000});
  m.Note(0.2, 0.2, Midi(79), {Wave::kSine, {0.003, 0.2, 0.4, 0.15}, 0.5}, Midi(91));
  m.Note(0.2, 0.2, Midi(86), {Wave::kTriangle, {0.003, 0.2, 0.3, 0.15}, 0.2});
  return m.Render();
}

host::Pcm Click() {
  Mix m(0.08);
  m.Note(0, 0.015, 1200, {Wave::kSine, {0.001, 0.03, 0, 0.02}, 0.6}, 700);
  m.Note(0, 0.003, 0, {Wave::kNoise, {0.0005, 0.008, 0, 0.005}, 0.25, 0.5, 0, 0, 8000, 3000});
  return m.Render();
}

// The clip's length is that of the mix its function builds.
ClipDef Def(const char* path, double length, std::function<host::Pcm()> make) { return {path, length, std::move(make)}; }

}  // namespace

std::vector<ClipDef> EffectClips() {
  std::vector<ClipDef> out{
      Def(kRunLight, 0.045, Tick), Def(kPutAll, 0.25, PutAll),   Def(kTrain, 1.6, Train),
      Def(kAddCoin, 0.5, AddCoin), Def(kHaveWin, 1.2, HaveWin),  Def(kStop, 0.9, Stop),
      Def(kCannon, 0.35, Cannon),  Def(kNetHit, 0.3, NetHit),    Def(kGetCoin, 0.4, GetCoin),
      Def(kGetClock, 0.6, GetClock), Def(kClick, 0.08, Click),
  };
  for (int i = 0; i < 8; ++i) out.push_back(Def(kPut[i], 0.2, [i] { return PutNote(i); }));
  return out;
}

}  // namespace sound
