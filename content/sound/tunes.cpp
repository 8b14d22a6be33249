#include <cmath>
#include <vector>

#include "content/sound/sound_paths.h"
#include "content/sound/sound_register.h"
#include "content/sound/synth.h"

namespace sound {
namespace {

// A tune is a melody and a bass line of (MIDI note, beats) steps, a rest being note 0, over a
// hi-hat on every off-beat. Its length follows from its beats, plus a short ring-out unless it loops.
struct Step {
  int note;
  double beats;
};

struct Tune {
  const char* path;
  double bpm;
  std::vector<Step> melody, bass;
  Voice lead;
  bool loops = false;  // a looping tune ends exactly on its last beat, so the seam keeps time
};

double Beats(const std::vector<Step>& line) {
  double b = 0;
  for (const Step& s : line) b += s.beats;
  return b;
}

double Length(const Tune& t) { return Beats(t.melody) * 60 / t.bpm + (t.loops ? 0 : 0.4); }

void Play(Mix& m, const std::vector<Step>& line, double beat, const Voice& v, double legato) {
  double at = 0;
  for (const Step& s : line) {
    if (s.note > 0) m.Note(at, std::max(0.02, s.beats * beat * legato - v.env.release), Midi(s.note), v);
    at += s.beats * beat;
  }
}

host::Pcm Render(const Tune& t) {
  Mix m(Length(t));
  const double beat = 60 / t.bpm;
  Play(m, t.melody, beat, t.lead, 0.85);
  const Voice bass{Wave::kTriangle, {0.005, 0.1, 0.7, 0.05}, 0.55};
  Play(m, t.bass, beat, bass, 0.9);
  const Voice hat{Wave::kNoise, {0.001, 0.03, 0, 0.02}, 0.14, 0.5, 0, 0, 12000, 6000};
  const Voice kick{Wave::kSine, {0.001, 0.09, 0, 0.04}, 0.6};
  const int beats = static_cast<int>(Beats(t.melody));
  for (int b = 0; b < beats; ++b) {
    m.Note((b + 0.5) * beat, 0.01, 0, hat);
    if (b % 2 == 0) m.Note(b * beat, 0.06, 150, kick, 50);
  }
  return m.Render(kMusicLevel);
}

const Voice kPulse{Wave::kSquare, {0.005, 0.08, 0.55, 0.05}, 0.3, 0.25};
const Voice kBright{Wave::kSquare, {0.003, 0.06, 0.5, 0.04}, 0.28, 0.125};
const Voice kFlute{Wave::kTriangle, {0.01, 0.08, 0.7, 0.06}, 0.5, 0.5, 0.12, 5.5};
const Voice kBell{Wave::kSine, {0.002, 0.25, 0.3, 0.1}, 0.5};

std::vector<Tune> Tunes() {
  return {
      // A skipping C-major run up and down the ring.
      {kMusic[0], 150,
       {{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 0.5}, {83, 0.5}, {79, 0.5}, {76, 0.5}, {79, 0.5},
        {77, 0.5}, {81, 0.5}, {84, 0.5}, {81, 0.5}, {79, 1}, {0, 0.5}, {84, 1.5}},
       {{48, 1}, {55, 1}, {48, 1}, {55, 1}, {53, 1}, {57, 1}, {55, 1}, {48, 1}},
       kPulse},
      // A bouncy G-major tune with a swung feel.
      {kMusic[1], 140,
       {{67, 0.75}, {71, 0.25}, {74, 0.5}, {71, 0.5}, {72, 0.75}, {76, 0.25}, {79, 1},
        {78, 0.5}, {76, 0.5}, {74, 0.5}, {72, 0.5}, {71, 0.5}, {69, 0.5}, {67, 1}},
       {{43, 1}, {50, 1}, {48, 1}, {52, 1}, {50, 1}, {45, 1}, {43, 1}, {43, 1}},
       kBright},
      // A fanfare in F: long notes and a trumpet-like triplet.
      {kMusic[2], 120,
       {{65, 1}, {69, 0.5}, {72, 0.5}, {77, 1.5}, {72, 0.5}, {74, 0.333}, {76, 0.333}, {77, 0.334}, {79, 1}, {81, 2}},
       {{41, 2}, {46, 2}, {48, 2}, {41, 2}},
       kBright},
      // The table's looping theme: an easy tune in D over a steady bass, exactly four bars.
      {kMusic[3], 128,
       {{74, 1}, {78, 0.5}, {81, 0.5}, {79, 1}, {78, 1}, {76, 0.5}, {74, 0.5}, {76, 1}, {69, 2},
        {71, 1}, {74, 0.5}, {78, 0.5}, {76, 1}, {74, 1}, {73, 0.5}, {76, 0.5}, {74, 1}, {0, 2}},
       {{50, 1}, {57, 1}, {50, 1}, {57, 1}, {45, 1}, {52, 1}, {45, 1}, {52, 1},
        {47, 1}, {54, 1}, {43, 1}, {50, 1}, {45, 1}, {52, 1}, {50, 2}},
       kFlute, true},
      // A quick, bell-bright sprint to the top.
      {kMusic[4], 170,
       {{79, 0.5}, {81, 0.5}, {83, 0.5}, {86, 0.5}, {88, 0.5}, {86, 0.5}, {83, 0.5}, {86, 0.5},
        {91, 1}, {88, 0.5}, {86, 0.5}, {91, 2}},
       {{43, 1}, {50, 1}, {48, 1}, {50, 1}, {43, 1}, {47, 1}, {43, 2}},
       kBell},
      // Under the bonus round: a light-footed loop in G on the table's flute over a walking
      // bass, exactly four bars so it loops in time.
      {kBonusMusic, 136,
       {{67, 0.5}, {71, 0.5}, {74, 1}, {72, 0.5}, {71, 0.5}, {69, 1},
        {71, 0.5}, {74, 0.5}, {79, 1}, {78, 0.5}, {76, 0.5}, {74, 1},
        {76, 0.5}, {72, 0.5}, {71, 0.5}, {69, 0.5}, {71, 1}, {74, 1},
        {72, 0.5}, {69, 0.5}, {66, 0.5}, {69, 0.5}, {67, 1}, {0, 1}},
       {{43, 1}, {47, 1}, {50, 1}, {47, 1}, {48, 1}, {52, 1}, {50, 1}, {54, 1},
        {43, 1}, {47, 1}, {48, 1}, {52, 1}, {50, 1}, {54, 1}, {43, 2}},
       kFlute, true},
  };
}

}  // namespace

std::vector<ClipDef> TuneClips() {
  std::vector<ClipDef> out;
  for (const Tune& t : Tunes()) out.push_back({t.path, Length(t), [t] { return Render(t); }, {}});
  return out;
}

}  // namespace sound
