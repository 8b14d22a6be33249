/*
 * Feeds drawn-frame times to a FixedStep and checks how many 60 Hz steps come back. Add returns
 * the steps now due and carries the unused time into later calls, so the order of the Adds matters
 * and each case starts with a fresh stepper.
 */
#include "host/fixed_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using host::FixedStep;

// Ten seconds of drawn frames at each display rate run exactly the 600 steps of ten seconds,
// spread as evenly as the rates allow.
TEST(FixedStepTest, TenSecondsAreSixHundredStepsAtEveryRate) {
  struct Case {
    double hz;
    // At 50 Hz a frame holds 1.2 steps, so it runs 1 or 2; at 144 Hz it holds about 0.42, so 0 or
    // 1.
    int fewest, most;  // steps in one drawn frame
  } cases[] = {{30, 2, 2}, {60, 1, 1}, {120, 0, 1}, {144, 0, 1}, {240, 0, 1}, {50, 1, 2}, {24, 2, 3}};
  for (const Case& c : cases) {
    FixedStep stepper;
    int total = 0, fewest = 100, most = 0;
    for (int frame = 0; frame < static_cast<int>(c.hz * 10 + 0.5); ++frame) {
      const int n = stepper.Add(1.0 / c.hz);
      total += n;
      fewest = std::min(fewest, n);
      most = std::max(most, n);
    }
    EXPECT_EQ(total, 600) << c.hz << " Hz";
    EXPECT_EQ(fewest, c.fewest) << c.hz << " Hz";
    EXPECT_EQ(most, c.most) << c.hz << " Hz";
    // Ten seconds are a whole number of steps, so only rounding error may be left over.
    EXPECT_LT(stepper.Remainder(), 1e-9) << c.hz << " Hz";
  }
}

TEST(FixedStepTest, AStallRunsABoundedNumberOfStepsAndDropsTheRest) {
  FixedStep stepper;
  EXPECT_EQ(stepper.Add(0.25), 15) << "a quarter second still counts in full";
  EXPECT_EQ(stepper.Add(3.0), 15) << "a suspended laptop: only a quarter second of it";
  EXPECT_NEAR(stepper.Dropped(), 2.75, 1e-9);
  EXPECT_EQ(stepper.Add(1.0 / 60), 1) << "and the beat goes on from there";
}

TEST(FixedStepTest, ShortFramesCarryTheirTimeToTheNextStep) {
  FixedStep stepper;
  EXPECT_EQ(stepper.Add(0.010), 0);
  EXPECT_EQ(stepper.Add(0.010), 1) << "20 ms hold one 16.7 ms step";
  EXPECT_NEAR(stepper.Remainder(), 0.020 - 1.0 / 60, 1e-12);
  // A NaN that reached the carried time would stay there and spoil every later remainder.
  for (double nothing : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) EXPECT_EQ(stepper.Add(nothing), 0);
  EXPECT_NEAR(stepper.Remainder(), 0.020 - 1.0 / 60, 1e-12) << "a clock that went back adds nothing";
}

}  // namespace
