#pragma once
// A small additive synthesiser: a float mix buffer that voices are written into, each voice an
// oscillator (sine, square/pulse, triangle, saw, noise) shaped by an ADSR envelope, with
// one-pole filters and pitch sweeps; Render masters the mix to a loudness and turns it into
// 16-bit PCM with its offset removed and its peaks well under full scale.

#include <cstdint>
#include <vector>

#include "host/resources.h"

namespace sound {

enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };

struct Adsr {
  double attack = 0.005, decay = 0.08, sustain = 0.6, release = 0.06;  // seconds; sustain is a level
  double At(double t, double held) const;  // level at t seconds after the start of a note held `held` s
};

struct Voice {
  Wave wave = Wave::kSine;
  Adsr env;
  double gain = 0.5;
  double duty = 0.5;           // pulse width of the square
  double vibrato = 0;          // depth in semitones
  double vibrato_rate = 5.5;   // Hz
  double lowpass = 0;          // cut-off in Hz, 0 = open
  double highpass = 0;         // cut-off in Hz, 0 = open
};

// A loudness to master a clip to (see loudness.h) and the peak it must stay under; peaks
// above `knee` are bent softly towards `ceiling` rather than clipped.
struct Master {
  double lufs;
  double ceiling = 0.7;
  double knee = 0.45;
};
inline constexpr Master kEffectLevel{-14};  // effects and notes
inline constexpr Master kMusicLevel{-18};   // tunes, which play under the effects
// Clips that play every frame (the ring's tick): 60 a second add up to a steady bed, so
// each sits well under the other effects; the mixer ducks them further as they crowd.
inline constexpr Master kFrequentLevel{-27};
// The wins, by size, and the quiet beds under whole screens.
inline constexpr Master kWinLevels[3] = {{-15}, {-13.5}, {-10}};
inline constexpr Master kBedLevel{-36};

double Midi(int note);  // equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz)

class Mix {
 public:
  explicit Mix(double seconds, int rate = 44100);
  int rate() const { return rate_; }
  double seconds() const { return static_cast<double>(buffer_.size()) / rate_; }

  // A note of `held` seconds from `start` (its release rings on after), gliding f0 -> f1.
  void Note(double start, double held, double f0, const Voice& v, double f1 = 0);
  // Sums another mix in at `start`, scaled.
  void Add(const Mix& other, double start, double gain = 1);

  host::Pcm Render(Master master = kEffectLevel) const;
  // For a loop of `seconds`: what rings on past the end is added to the start, so the seam is seamless.
  void Fold(double seconds);

 private:
  int rate_;
  std::vector<float> buffer_;
  uint32_t noise_ = 0x1234567;
};

}  // namespace sound
