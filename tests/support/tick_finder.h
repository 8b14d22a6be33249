#pragma once
// Finds where the ring's ticks begin in a recorded stream. The tick is a short wooden knock
// (a body near 700 Hz, about 11 ms long) that the mixer varies in pitch and level on each
// play and ducks as the plays crowd, so no single waveform fits every play: a tick is found
// as a sharp rise of the energy in the body's band out of near silence in that band, which
// has died away again before the next step (the coins' dings and the tunes ring on longer).

#include <vector>

namespace support {

struct TickFinderSettings {
  double low_hz = 450, high_hz = 1200;  // the body's band, wide enough for ±1.5 semitones
  double window = 0.0005;     // seconds of the energy envelope
  double quiet = 0.004;       // seconds before an onset that must be quiet in the band
  double rise = 20;           // the burst's peak energy over the quiet stretch's, at least
  double floor_db = -50;      // a burst's peak level (dBFS, in the band) to count at all
  double length = 0.0125;     // seconds after its onset by which a tick has died away
  double gap = 0.008;         // seconds after an onset before the next can begin
};

// Onset frames (fractional) of the ticks in `mono` at `rate` frames a second.
std::vector<double> FindTickOnsets(const std::vector<float>& mono, int rate, const TickFinderSettings& s = {});

}  // namespace support
