#include "host/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using host::sdl::FramePacer;
using host::sdl::PaceLimits;

TEST(FramePacerTest, RateIsTheLowestOfRefreshCapAndFocus) {
  struct Case {
    PaceLimits limits;
    double rate;
  } cases[] = {
      {{.refresh_hz = 0}, 60},                               // unknown display: 60 Hz
      {{.refresh_hz = 144}, 144},
      {{.refresh_hz = 60, .cap_fps = 30}, 30},               // a battery cap below the display
      {{.refresh_hz = 60, .cap_fps = 240}, 60},              // a cap above it changes nothing
      {{.refresh_hz = 144, .focused = false}, 30},
      {{.refresh_hz = 60, .cap_fps = 20, .focused = false}, 20},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FramePacer::RateFor(c.limits), c.rate);
}

// Runs the pacer on a simulated clock: each frame takes `work` seconds, then the pacer's
// wait. Returns the frames begun within `seconds`.
int FramesIn(FramePacer& pacer, double seconds, double work, double start = 1000) {
  double t = start;
  int frames = 0;
  while (t < start + seconds) {
    ++frames;
    t += work;
    t += pacer.AfterFrame(t);
  }
  return frames;
}

TEST(FramePacerTest, HoldsTheRateWhateverTheFrameCosts) {
  for (double work : {0.0, 0.002, 0.015}) {
    FramePacer pacer;
    pacer.SetRate(60);
    EXPECT_NEAR(FramesIn(pacer, 10, work), 600, 2) << "work " << work;
  }
  FramePacer slow;
  slow.SetRate(60);
  EXPECT_NEAR(FramesIn(slow, 10, 0.025), 400, 2) << "frames longer than the period run back to back";
}

TEST(FramePacerTest, ALongStallStartsAfreshInsteadOfBursting) {
  FramePacer pacer;
  pacer.SetRate(50);
  double t = 0;
  for (int i = 0; i < 10; ++i) t += pacer.AfterFrame(t + 0.001) + 0.001;
  t += 0.5;  // the window was dragged
  EXPECT_EQ(pacer.AfterFrame(t), 0) << "the chain starts again from now";
  EXPECT_NEAR(pacer.AfterFrame(t + 0.001), 0.019, 1e-9) << "and then keeps its beat";
  // A frame 5 ms over is followed by one without a wait, and the beat holds.
  EXPECT_EQ(pacer.AfterFrame(t + 0.045), 0);
  EXPECT_NEAR(pacer.AfterFrame(t + 0.046), 0.014, 1e-9);
}

TEST(FramePacerTest, ChangingTheRateTakesEffectOnTheNextFrame) {
  FramePacer pacer;
  pacer.SetRate(60);
  FramesIn(pacer, 1, 0);
  pacer.SetRate(30);
  EXPECT_NEAR(FramesIn(pacer, 10, 0.001, 2000), 300, 2);
  pacer.SetRate(0);  // ignored
  EXPECT_DOUBLE_EQ(pacer.Rate(), 30);
}

}  // namespace
