/*
 * Drives the table's ring of 24 lamps frame by frame and checks where it lands, how its steps are
 * timed and which sounds go with them. RunTo ends the running chase, writes the outcome into the
 * static ZeDiData02 fields, queues one random value and starts the run; the test then lets frames
 * pass until OpenFlow_PB names the phase it waits for. Start_a is the leading lamp, and R_Start_Ok
 * decides at the end of a lap whether the ring laps again or goes on to land. The last tests start
 * the spin-up, scale and idle chases without RunTo.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/sound/sound_paths.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

class LightRingTest : public TableTest {
 protected:
  // A run started by hand, as the table does, with the outcome ready at once.
  void RunTo(int start, int target, int run2, std::array<int32_t, 5> train = {0, 0, 0, 0, 0}) {
    // Ends whatever chase is running, so that it cannot move the start lamp set next or leave its
    // own lamps lit.
    ring().Open_GoEnd();
    ring().Start_a = start;
    ZeDiData02::R_LightNum = target;
    ZeDiData02::R_LightNum5 = train;
    random().Clear();
    // The queued value is the number of slow steps before the stop: with 6, the interval test
    // below counts six.
    random().Push(run2);
    ring().Start_RunLight(0);
    ZeDiData02::R_Start_Ok = 1;
  }
  bool RunUntilStopped() { return RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_OK"; }, 1500); }
};

// A display at 30, 120, 144 or 240 Hz draws the ring that a 60 Hz one does: three seconds of
// laps and the landing take the same lamp steps, ticks and game time, and game time keeps to
// the real time the display's frames add up to.
TEST_F(LightRingTest, RunsAtTheSameSpeedWhateverTheDisplayRate) {
  struct Run {
    int steps = 0, ticks = 0;
    double game_seconds = 0, real_seconds = 0;
  };
  auto run_at = [&](double hz) {
    RunTo(3, 17, 5);
    ZeDiData02::R_Start_Ok = 0;  // laps until the outcome is known
    mixer().Clear();
    Run r;
    const double start = now();
    int last = ring().Start_a;
    auto frame = [&] {
      game().Frame(1.0 / hz);
      r.real_seconds += 1.0 / hz;
      // Start_a wraps at 24, hence the remainder: from lamp 22 to lamp 1 gives 3 steps. This holds
      // while a frame moves the light by fewer than 24 lamps.
      r.steps += (ring().Start_a - last + 24) % 24;
      last = ring().Start_a;
    };
    while (r.real_seconds < 3 - 1e-9) frame();
    // The loop above stops 1e-9 short of 3 because summed fractions such as 1/144 may end just
    // under it, and one frame more would break this check.
    EXPECT_NEAR(now() - start, 3, 1e-9) << hz << " Hz";
    ZeDiData02::R_Start_Ok = 1;
    // The bound of 4800 frames is 20 s at 240 Hz, so a ring that does not land fails the lamp
    // check instead of hanging the test.
    for (int i = 0; i < 20 * 240 && ring().OpenFlow_PB != "PB_RunLight_OK"; ++i) frame();
    r.game_seconds = now() - start;
    r.ticks = mixer().PlayCount("Audio/RunLight");
    EXPECT_NEAR(r.game_seconds, r.real_seconds, 1.0 / 60) << hz << " Hz";
    return r;
  };
  const Run at60 = run_at(60);
  EXPECT_EQ(ring().Start_a, 17);
  EXPECT_GT(at60.steps, 3 * 24) << "three seconds of laps go round more than three times";
  for (double hz : {30.0, 120.0, 144.0, 240.0}) {
    const Run r = run_at(hz);
    EXPECT_EQ(ring().Start_a, 17) << hz << " Hz";
    EXPECT_EQ(r.steps, at60.steps) << hz << " Hz";
    EXPECT_EQ(r.ticks, at60.ticks) << hz << " Hz";
    EXPECT_NEAR(r.game_seconds, at60.game_seconds, 1.0 / 60 + 1e-9) << hz << " Hz";
  }
}

TEST_F(LightRingTest, LandsOnEveryLampFromEveryStartLamp) {
  for (int start = 0; start < 24; ++start) {
    for (int target = 0; target < 24; ++target) {
      // Varies the slow steps from 3 to 6 over the pairs: start 5 and target 10 give 3 + 15 % 4 =
      // 6.
      const int run2 = 3 + (start + target) % 4;
      RunTo(start, target, run2);
      ASSERT_TRUE(RunUntilStopped()) << start << " -> " << target;
      ASSERT_EQ(ring().Start_a, target) << "from " << start;
      ASSERT_EQ(LitLamps(), std::vector<int>{target}) << "from " << start;
      EXPECT_EQ(ring().Roll_Light[target]->color.a, 1.0f);
    }
  }
}

TEST_F(LightRingTest, SlowStepsComeAtLengtheningIntervalsAndShowTheRates) {
  ZeDiData02::R_Rate1 = 2;
  ZeDiData02::R_Rate2 = 0;
  RunTo(0, 0, 6);
  ASSERT_TRUE(RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_3"; }));
  std::vector<double> steps;
  int last = ring().Start_a;
  // The first interval counts from the frame in which the slow phase was seen to begin.
  double since = now();
  while (ring().OpenFlow_PB == "PB_RunLight_3") {
    RunFrames(1);
    // Checked after the frame has run, so a step taken in the very frame that leaves the phase is
    // still recorded.
    if (ring().Start_a != last) {
      steps.push_back(now() - since);
      since = now();
      last = ring().Start_a;
    }
  }
  // Interval i is 0.3 + 0.15 * i seconds, one for each of the six queued steps.
  const std::vector<double> expected = {0.3, 0.45, 0.6, 0.75, 0.9, 1.05};
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GT(steps[i], expected[i]) << "step " << i;
    // A step comes on the first frame past its interval, so the 0.3 s step may take up to about
    // 0.317 s.
    EXPECT_LE(steps[i], expected[i] + 1.0 / 60 + 1e-9) << "step " << i;
  }
  EXPECT_EQ(mixer().PlayCount("Audio/Put08"), 1);
  // R_Rate1 at 2 and R_Rate2 at 0 light lamps 2 and 3, which fits R_Rate1 itself and 3 + R_Rate2.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ring().Bet_Light[k]->enabled, k == 2 || k == 3) << "rate lamp " << k;
}

TEST_F(LightRingTest, TrainStopsWithFiveLampsThatBlinkTogether) {
  RunTo(10, 2, 4, {2, 1, 0, 23, 22});
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_EQ(mixer().PlayCount("Audio/Train"), 1);
  // The train runs back from its head at 2, past 0 to 23 and 22; LitLamps gives the same five in
  // ascending order.
  const std::vector<int> train = {0, 1, 2, 22, 23};
  EXPECT_EQ(LitLamps(), train);
  for (const float alpha : {0.0f, 1.0f, 0.0f}) {
    // One frame more than 0.1 s covers one blink, so three rounds leave the lamps dark for the end
    // tested below.
    RunFor(0.1 + 1.0 / 60);
    for (int k : train) EXPECT_EQ(ring().Roll_Light[k]->color.a, alpha) << "lamp " << k;
  }
  // Ended in the dark phase: only the head stays, fully lit.
  EXPECT_TRUE(ring().Open_GoEnd());
  EXPECT_EQ(LitLamps(), std::vector<int>{2});
  EXPECT_EQ(ring().Roll_Light[2]->color.a, 1.0f);
  EXPECT_FALSE(ring().Open_GoEnd()) << "a second end changes nothing";
}

TEST_F(LightRingTest, SingleLampBlinksAndEndStopsTheMusic) {
  RunTo(0, 9, 3);
  ASSERT_TRUE(RunUntilStopped());
  ring().Play_Music();
  const int music = ring().Sound_Music->voice();
  ASSERT_TRUE(mixer().IsPlaying(music));
  RunFor(0.1 + 1.0 / 60);
  EXPECT_EQ(ring().Roll_Light[9]->color.a, 0.0f);
  EXPECT_TRUE(ring().Open_GoEnd());
  EXPECT_FALSE(mixer().IsPlaying(music));
  EXPECT_EQ(ring().Roll_Light[9]->color.a, 1.0f);
  EXPECT_TRUE(ring().Roll_Light[9]->enabled);
}

// Without an outcome the ring laps 24 lamps at a time and decides only at the end of a lap.
TEST_F(LightRingTest, LapsUntilTheOutcomeIsKnown) {
  RunTo(0, 5, 3);
  // RunTo raised the flag; it is lowered again before any frame runs, so the end of the first lap
  // finds no outcome.
  ZeDiData02::R_Start_Ok = 0;
  ASSERT_TRUE(RunUntil([&] { return log().Count("Run1=24") == 1; }));
  const int lap_start = ring().Start_a;
  ASSERT_TRUE(RunUntil([&] { return log().Count("Run1=24") == 2; }));
  EXPECT_EQ(ring().Start_a, lap_start) << "a lap is exactly 24 lamps";
  EXPECT_EQ(ring().OpenFlow_PB, "PB_RunLight_1_1");
  ZeDiData02::R_Start_Ok = 1;
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_EQ(ring().Start_a, 5);
  EXPECT_EQ(log().Count("Run1=24"), 2u);
}

TEST_F(LightRingTest, SpinUpChaseStartsAQuarterRoundAndLasts96Frames) {
  ring().Open_GoEnd();
  ring().Start_a = 12;
  ring().Start_RunLight01(0);
  // From lamp 12 the others stand 12, 6 and 18 lamps ahead, wrapped at 24: 0, 18 and 6.
  EXPECT_EQ(ring().Start_b, 0);
  EXPECT_EQ(ring().Start_e, 18);
  EXPECT_EQ(ring().Start_f, 6);
  RunFrames(95);
  EXPECT_EQ(ring().OpenFlow_PB, "PB_RunLight_0");
  EXPECT_EQ(ZeDiData02::R_Start_Ok, 0);
  RunFrames(1);
  EXPECT_EQ(ring().OpenFlow_PB, "PB_RunLight_1_1");
  EXPECT_EQ(ZeDiData02::R_Start_Ok, 1);
}

TEST_F(LightRingTest, ScaleOpeningPlaysSevenNotesInOrder) {
  ring().Open_GoEnd();
  mixer().Clear();
  ring().Start_RunLight02(0);
  ASSERT_TRUE(RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_1_1"; }));
  std::vector<std::string> notes;
  // Lamp ticks sound between the notes, so they are dropped before the order is compared.
  for (const std::string& clip : mixer().Played())
    if (clip != "Audio/RunLight") notes.push_back(clip);
  EXPECT_EQ(notes, (std::vector<std::string>{"Audio/Put01", "Audio/Put02", "Audio/Put03", "Audio/Put04",
                                             "Audio/Put05", "Audio/Put06", "Audio/Put07"}));
}

TEST_F(LightRingTest, IdleChaseRunsTwoPairsInOppositeDirections) {
  // The table's first frame put the ring in its idle chase from lamps 0, 12, 6 and 18.
  ASSERT_EQ(ring().OpenFlow_PB, "PB_S1");
  const int a = ring().Start_a, e = ring().Start_e;
  RunFor(0.5);
  const int forward = (ring().Start_a - a + 24) % 24;
  EXPECT_GT(forward, 0);
  // Start_e counts down while Start_a counts up, so the difference is taken the other way round:
  // 18 to 13 matches 0 to 5.
  EXPECT_EQ((e - ring().Start_e + 24) % 24, forward);
  EXPECT_EQ((ring().Start_b - ring().Start_a + 24) % 24, 12);
  EXPECT_EQ(mixer().Played(), std::vector<std::string>{sound::kAmbient}) << "the idle chase plays the bed alone";
}

}  // namespace
