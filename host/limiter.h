#pragma once
// The post-mix limiter: a look-ahead gain ride with a soft knee. Sums below the knee pass
// untouched; louder ones are bent smoothly towards the ceiling, and because the gain has
// fully come down by the time a peak leaves the delay line, no output ever passes the ceiling.

#include <vector>

namespace host {

struct LimiterSettings {
  double ceiling = 0.89;      // about -1 dB of full scale
  double knee = 0.6;          // levels up to here pass unchanged
  double lookahead = 0.0015;  // seconds; also the delay the limiter adds
  double release = 0.08;      // seconds for the gain to recover
};

class Limiter {
 public:
  Limiter(int rate, LimiterSettings settings = {});

  float Process(float in);  // one sample in, the sample of `Delay()` frames ago out
  // A stereo frame through the same gain, ridden by the louder channel (the image stays put).
  void Process(float& left, float& right);
  int Delay() const { return length_ - 1; }
  double ceiling() const { return settings_.ceiling; }

  // The level a steady peak of `level` comes out at (the soft-knee curve).
  double Curve(double level) const;

 private:
  double Gain(double level);  // the gain for the sample leaving the delay line now
  LimiterSettings settings_;
  int length_;                   // look-ahead window, in samples
  double recover_;               // per-sample release factor
  std::vector<float> delay_;     // the last `length_` inputs, two a frame
  std::vector<double> wanted_;   // the gains the last inputs need
  std::vector<double> smoothed_; // the released gain over the window, for the moving average
  // The window's minimum wanted gain, as a monotone queue of positions.
  std::vector<long> queue_;
  long head_ = 0, tail_ = 0;
  long at_ = 0;
  double envelope_ = 1;
  double sum_ = 0;
};

}  // namespace host
