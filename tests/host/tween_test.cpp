#include <gtest/gtest.h>

#include <cmath>

#include "host/paths.h"
#include "host/time.h"
#include "host/tween.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::GameTest;

class TweenTest : public GameTest {};

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
  for (host::Ease e : {host::Ease::kLinear, host::Ease::kOutBounce, host::Ease::kOutExpo}) {
    EXPECT_FLOAT_EQ(host::Eased(e, 0), 0);
    EXPECT_FLOAT_EQ(host::Eased(e, 1), 1);
    EXPECT_FLOAT_EQ(host::Eased(e, 2), 1) << "past the end stays at the end";
  }
  EXPECT_FLOAT_EQ(host::Eased(host::Ease::kLinear, 0.25f), 0.25f);
  EXPECT_GT(host::Eased(host::Ease::kOutExpo, 0.25f), 0.8f);  // most of the way early
  EXPECT_NEAR(host::Eased(host::Ease::kOutBounce, 1 / 2.75f), 1.0f, 1e-5f);  // first touch of the floor
}

// A path of 200 units at 100 units/s, then (from its completion call) a 0.5 s move.
// Whatever the frame rate, the chain ends on the same point within one frame of 2.5 s,
// and every frame shows the position the clock says, leftover time included.
TEST_F(TweenTest, ChainEndsAtTheSamePointAndTimeAtAnyFrameRate) {
  for (double fps : {30.0, 60.0, 144.0}) {
    Restart(fps);
    host::Object& o = world().CreateObject("mover");
    double second_leg_start = -1, finished_at = -1;
    int completions = 0;
    env().tweens.MovePath(o, {{100, 0, 0}, {100, 100, 0}}, 100, host::Ease::kLinear, [&] {
      ++completions;
      second_leg_start = now();
      env().tweens.MoveTo(o, {0, 100, 0}, 0.5, host::Ease::kLinear, [&] {
        ++completions;
        finished_at = now();
      });
    });
    bool checked_carry = false;
    while (finished_at < 0 && now() < 5) {
      RunFrames(1);
      const double t = now();
      if (t > 2.0 && t < 2.5 && !checked_carry) {
        // The move started at 2.0 s exactly, not at the frame that ended the path.
        EXPECT_NEAR(o.position.x, 100 - 200 * (t - 2.0), 1e-3) << fps;
        EXPECT_NEAR(o.position.y, 100, 1e-4) << fps;
        checked_carry = true;
      } else if (t < 1.0) {
        EXPECT_NEAR(o.position.x, 100 * t, 1e-3) << fps;
      }
    }
    EXPECT_TRUE(checked_carry) << fps;
    EXPECT_EQ(completions, 2) << fps;
    EXPECT_GE(second_leg_start, 2.0 - 1e-9) << fps;
    EXPECT_LT(second_leg_start, 2.0 + 1 / fps) << fps;
    EXPECT_GE(finished_at, 2.5 - 1e-9) << fps;
    EXPECT_LT(finished_at, 2.5 + 1 / fps) << fps;
    EXPECT_FLOAT_EQ(o.position.x, 0) << fps;
    EXPECT_FLOAT_EQ(o.position.y, 100) << fps;
    EXPECT_EQ(env().tweens.Count(), 0u);
  }
}

TEST_F(TweenTest, LapsStartedFromCompletionsDoNotDriftWithFrameRate) {
  // Ten laps of 1.1 s each, every lap begun from the previous one's completion call.
  double end_at[2] = {0, 0};
  const double rates[2] = {30, 144};
  for (int r = 0; r < 2; ++r) {
    Restart(rates[r]);
    host::Object& o = world().CreateObject("lapper");
    o.position = {550, 10, 0};
    int laps = 0;
    std::function<void()> lap = [&] {
      if (++laps == 10) {
        end_at[r] = now();
        return;
      }
      env().tweens.MovePath(o, {{0, 10, 0}, {550, 10, 0}}, 1000, host::Ease::kLinear, lap);
    };
    env().tweens.MovePath(o, {{0, 10, 0}, {550, 10, 0}}, 1000, host::Ease::kLinear, lap);
    RunFor(12);
    EXPECT_EQ(laps, 10);
  }
  EXPECT_GE(end_at[0], 11.0 - 1e-6);
  EXPECT_LT(end_at[0], 11.0 + 1.0 / 30);
  EXPECT_GE(end_at[1], 11.0 - 1e-6);
  EXPECT_LT(end_at[1], 11.0 + 1.0 / 144);
}

TEST_F(TweenTest, ScaleKeepsZAndBouncesToTheTarget) {
  host::Object& o = world().CreateObject("fish");
  o.scale = {60, 60, 1};
  bool done = false;
  env().tweens.ScaleTo(o, {70, 70}, 0.5, host::Ease::kOutBounce, [&] { done = true; });
  RunFor(0.25);
  EXPECT_GT(o.scale.x, 60);
  EXPECT_FALSE(done);
  RunFor(0.26);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o.scale.x, 70);
  EXPECT_FLOAT_EQ(o.scale.y, 70);
  EXPECT_FLOAT_EQ(o.scale.z, 1);
}

TEST_F(TweenTest, TweenOfADestroyedObjectIsDroppedWithoutItsCompletion) {
  host::Object& o = world().CreateObject("doomed");
  bool done = false;
  env().tweens.MoveTo(o, {100, 0, 0}, 0.5, host::Ease::kOutExpo, [&] { done = true; });
  RunFrames(3);
  world().Destroy(&o);
  RunFor(1);
  EXPECT_FALSE(done);
  EXPECT_EQ(env().tweens.Count(), 0u);
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsAndAnInstantChainWaitsAFrame) {
  host::Object& o = world().CreateObject("o");
  const host::TweenId id = env().tweens.MoveTo(o, {100, 0, 0}, 1, host::Ease::kLinear);
  RunFor(0.5);
  env().tweens.Kill(id);
  const float x = o.position.x;
  RunFor(1);
  EXPECT_FLOAT_EQ(o.position.x, x);
  // A zero-length path restarted from its own completion runs once a frame, never spins.
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    env().tweens.MovePath(o, {}, 100, host::Ease::kLinear, again);
  };
  env().tweens.MovePath(o, {}, 100, host::Ease::kLinear, again);
  RunFrames(5);
  EXPECT_EQ(calls, 5);
}

// A full-screen ad (a modal root on a higher layer) freezes the tweens of the screens beneath
// it; they go on from the same point when it closes and end late by exactly the time it was up.
// A screen on the ad's own layer or above keeps moving.
TEST_F(TweenTest, TweensBeneathAModalRootWaitAndResumeWhereTheyWere) {
  host::Object& screen = world().CreateObject("Screen");
  host::Object& fish = world().CreateObject("Fish", &screen);
  host::Object& above = world().CreateObject("Above");
  above.layer = 10;
  bool done = false;
  env().tweens.MovePath(fish, {{200, 0, 0}}, 100, host::Ease::kLinear, [&] { done = true; });
  env().tweens.MoveTo(above, {100, 0, 0}, 1, host::Ease::kLinear);
  RunFor(0.5);
  const float x_before = fish.position.x;
  EXPECT_NEAR(x_before, 50, 2);

  host::Object& ad = world().CreateObject("Ad");
  ad.layer = 10;
  ad.modal = true;
  RunFor(3);
  EXPECT_FLOAT_EQ(fish.position.x, x_before) << "no swimming behind the ad";
  EXPECT_FALSE(done);
  EXPECT_FLOAT_EQ(above.position.x, 100) << "the ad's own layer runs";

  world().Destroy(&ad);
  RunFrames(1);
  EXPECT_NEAR(fish.position.x, x_before, 2) << "goes on from where it stopped";
  const double resumed = now();
  for (int i = 0; i < 600 && !done; ++i) RunFrames(1);
  ASSERT_TRUE(done);
  EXPECT_NEAR(now() - resumed, 2.0 - 0.5, 2.0 / 60);
  EXPECT_FLOAT_EQ(fish.position.x, 200);
}

TEST(PathsTest, EveryLookupIsAFreshCopy) {
  host::Paths paths;
  paths.Add("Path01", {{0, 0, 0}, {10, 20, 0}});
  auto a = paths.Get("Path01");
  a[0].x = 999;
  EXPECT_FLOAT_EQ(paths.Get("Path01")[0].x, 0);
  EXPECT_TRUE(paths.Get("Nope").empty());
  EXPECT_FALSE(paths.Has("Nope"));
}

}  // namespace
