#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/fixed_step.h"
#include "host/mix_engine.h"
#include "host/resources.h"

namespace {

constexpr int kRate = 44100;

// Clips by path: "sine" is a second of a 100 Hz tone at 0.5 (slow enough that its own
// sample-to-sample steps stay under 0.004), "loud" a second of a 200 Hz tone at 0.9.
host::ClipSamples Make(const host::AudioClip& clip) {
  const double amplitude = clip.path == "loud" ? 0.9 : 0.5, f = clip.path == "loud" ? 200 : 100;
  auto x = std::make_shared<std::vector<float>>(kRate);
  for (size_t i = 0; i < x->size(); ++i) (*x)[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * f * i / kRate));
  return x;
}

host::AudioClip Clip(const std::string& path) {
  host::AudioClip c;
  c.path = path;
  return c;
}

struct Rendered {
  std::vector<float> left;
  double Peak() const {
    double p = 0;
    for (float s : left) p = std::max(p, std::fabs(static_cast<double>(s)));
    return p;
  }
  double LargestStep() const {
    double step = 0;
    for (size_t i = 1; i < left.size(); ++i) step = std::max(step, std::fabs(static_cast<double>(left[i] - left[i - 1])));
    return step;
  }
};

class MixEngineTest : public ::testing::Test {
 protected:
  host::MixEngine engine{host::MixSettings{.rate = kRate}, Make};
  Rendered out;
  void Render(double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> block(static_cast<size_t>(frames) * 2);
    engine.Render(block.data(), frames, 2);
    for (int f = 0; f < frames; ++f) {
      EXPECT_EQ(block[2 * f], block[2 * f + 1]) << "both channels carry the same mix";
      out.left.push_back(block[2 * f]);
    }
  }
};

// A stop, a restart mid-note and a volume switch each ramp instead of jumping: no step
// between neighbouring samples is larger than the tone's own plus a fade's share.
TEST_F(MixEngineTest, StopRestartAndVolumeChangesLeaveNoStep) {
  const host::AudioClip sine = Clip("sine");
  engine.Play(1, sine, true, 1);
  Render(0.1025);  // a quarter period past a whole number: the tone is at its crest
  engine.Play(1, sine, true, 1);  // restart
  Render(0.0525);
  engine.SetVolume(1, 0);  // the sound switch
  Render(0.05);
  engine.SetVolume(1, 1);
  Render(0.0525);
  engine.Stop(1);
  EXPECT_FALSE(engine.IsPlaying(1));
  Render(0.05);
  EXPECT_LT(out.LargestStep(), 0.02);
  EXPECT_GT(out.Peak(), 0.45) << "the tone itself sounded";
  EXPECT_EQ(out.left.back(), 0.0f) << "silent once the fade is over";
  EXPECT_EQ(engine.Sounding(), 0);
}

// Summed voices never pass the ceiling, and a single quiet voice passes the limiter untouched
// but for the master trim.
TEST_F(MixEngineTest, LimiterHoldsTheSumUnderFullScaleAndLeavesQuietSoundAlone) {
  for (int v = 1; v <= 6; ++v) engine.Play(v, Clip("loud"), true, 1);  // a sum of 5.4
  Render(0.5);
  EXPECT_LE(out.Peak(), 0.89 + 1e-6);
  EXPECT_GT(out.Peak(), 0.8) << "limited, not silenced";

  host::MixEngine quiet{host::MixSettings{.rate = kRate}, Make};
  const int delay = host::Limiter(kRate).Delay();
  quiet.Play(1, Clip("sine"), false, 0.8f);  // peak 0.4, under the knee
  std::vector<float> block(2 * 4410);
  quiet.Render(block.data(), 4410, 2);
  const std::vector<float> x = *Make(Clip("sine"));
  const float trim = static_cast<float>(host::MixSettings{}.trim);
  EXPECT_LT(trim, 1.0f) << "a trim keeps a clip alone (peak 0.7) under the knee";
  EXPECT_LE(0.7 * trim, host::LimiterSettings{}.knee);
  for (int f = delay; f < 4410; ++f)
    ASSERT_NEAR(block[2 * f], trim * 0.8f * x[static_cast<size_t>(f - delay)], 1e-6) << f;
}

// A burst of one clip keeps its newest few voices; the music under it plays on.
TEST_F(MixEngineTest, ABurstOfOneClipKeepsTheNewestFewAndTheRestOfTheMix) {
  engine.Play(1, Clip("sine"), true, 1);  // the music
  for (int v = 100; v < 300; ++v) engine.Play(v, Clip("loud"), false, 1);
  EXPECT_TRUE(engine.IsPlaying(1));
  EXPECT_TRUE(engine.IsPlaying(299));
  EXPECT_FALSE(engine.IsPlaying(100)) << "the oldest of the burst was let go";
  Render(0.05);
  EXPECT_LE(engine.Sounding(), 1 + host::MixSettings{}.voices_per_clip);
  EXPECT_LE(out.Peak(), 0.89 + 1e-6);
  // A one-shot ends by itself; the loop does not.
  Render(1.0);
  EXPECT_FALSE(engine.IsPlaying(299));
  EXPECT_TRUE(engine.IsPlaying(1));
}

// A pause (the window minimised) fades out, holds the sounds where they are, and fades back in.
TEST_F(MixEngineTest, PauseFadesOutHoldsAndResumesWhereItWas) {
  engine.Play(1, Clip("sine"), false, 1);
  Render(0.0025);  // at the crest
  engine.Pause(true);
  Render(0.5);
  EXPECT_TRUE(engine.IsPlaying(1));
  for (size_t i = 2 * 441; i < out.left.size(); ++i) ASSERT_EQ(out.left[i], 0.0f) << "sound while paused, at " << i;
  engine.Pause(false);
  Render(0.6);
  EXPECT_TRUE(engine.IsPlaying(1)) << "a second of clip, about 0.62 s of it played";
  EXPECT_LT(out.LargestStep(), 0.02);
  Render(0.5);
  EXPECT_FALSE(engine.IsPlaying(1));
}

// A device pulls 512-frame buffers on its own clock while the game draws at `hz` and runs
// its 60 Hz steps in bursts; each step plays a short click on the same voice, as the ring's
// tick does. Returns the stream frames where the clicks begin.
// `device` is the device clock's speed against the game's (SDL's disk driver takes its 11.6 ms
// buffers every 11 ms: 1.055).
std::vector<long> TickOnsets(double hz, double seconds, double stall_at = -1, double device = 1) {
  constexpr int kBuffer = 512;
  host::MixEngine engine{host::MixSettings{.rate = kRate}, [](const host::AudioClip&) {
                           return std::make_shared<const std::vector<float>>(60, 0.5f);
                         }};
  host::FixedStep stepper;
  const host::AudioClip click = Clip("click");
  std::vector<float> block(2 * kBuffer), left;
  double game = 0, next_frame = 0.003, next_buffer = 0;  // real seconds
  while (next_buffer < seconds) {
    if (next_frame < next_buffer) {
      // A stall: the game's thread stops for 300 ms and then steps only a quarter second of it.
      const double elapsed = stall_at > 0 && next_frame >= stall_at && next_frame < stall_at + 1.0 / hz ? 0.3 + 1.0 / hz : 1.0 / hz;
      for (int n = stepper.Add(elapsed); n > 0; --n) {
        game += stepper.Step();
        engine.AtGameTime(game);
        engine.Play(1, click, false, 1);
      }
      next_frame += elapsed;
    } else {
      engine.Render(block.data(), kBuffer, 2);
      for (int f = 0; f < kBuffer; ++f) left.push_back(block[2 * f]);
      next_buffer += static_cast<double>(kBuffer) / kRate / device;
    }
  }
  std::vector<long> onsets;
  for (size_t i = 1; i < left.size(); ++i)
    if (left[i] != 0 && left[i - 1] == 0) onsets.push_back(static_cast<long>(i));
  return onsets;
}

// 60 ticks a second stay 735 frames (16.7 ms) apart within 1 ms through the device's
// buffers, at every drawing rate and on a device whose clock runs 5 % fast or 3 % slow;
// without their steps' times they would bunch onto the buffer edges.
TEST(MixScheduleTest, StepSoundsKeepTheirSpacingThroughDeviceBuffers) {
  struct Case {
    double hz, device;
  } cases[] = {{30, 1}, {60, 1}, {144, 1}, {240, 1}, {144, 1.055}, {60, 0.967}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hz << " Hz, device at " << c.device);
    const std::vector<long> onsets = TickOnsets(c.hz, 4, -1, c.device);
    ASSERT_GT(onsets.size(), 230u);
    int settling = 0, off = 0, exact = 0;
    for (size_t i = 1; i < onsets.size(); ++i) {
      const long miss = std::abs(onsets[i] - onsets[i - 1] - 735);
      (i < 60 ? settling : off) += miss > kRate / 1000;
      exact += miss == 0;
    }
    EXPECT_LE(settling, 3) << "gaps more than 1 ms off while the lead finds its place";
    EXPECT_EQ(off, 0) << "gaps more than 1 ms off after the first second";
    if (c.device == 1) {
      EXPECT_GT(exact, 200) << "on a device in step with the game most gaps are exact";
    }
  }
}

// A stall of 300 ms: the ticks after it start later, once, and the lead that the stall pushed
// up comes back down within a couple of seconds, so sound does not stay late.
TEST(MixScheduleTest, AStallDelaysTheTicksOnceAndTheirLeadRecovers) {
  const std::vector<long> before = TickOnsets(144, 1.4), after = TickOnsets(144, 6, 1.5);
  std::vector<long> gaps;
  for (size_t i = 30; i < after.size(); ++i) gaps.push_back(after[i] - after[i - 1]);
  const auto odd = std::count_if(gaps.begin(), gaps.end(), [](long g) { return std::abs(g - 735) > kRate / 1000; });
  EXPECT_LE(odd, 3) << "the stall, and the lead coming back";
  EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 735 + kRate / 20);
  // Ticks at the end of the run sit as close to their game time as the ticks before the stall.
  const long lag_before = before.back() - static_cast<long>(before.size()) * 735;
  const long lag_after = after.back() - static_cast<long>(after.size()) * 735;
  EXPECT_LT(lag_after - lag_before, kRate * 0.3 - kRate * 0.25 + kRate / 50)
      << "only the 50 ms the stall dropped from game time remain";
}

// A voice's pan holds its power: both channels carry it at full level in the centre, one
// channel alone at the sides, and the squares of the two gains always sum to 2. A voice
// set where it plays keeps that place; its next play is centred unless set again.
TEST(MixEnginePan, ConstantPowerAcrossTheField) {
  for (const float pan : {-1.0f, -0.5f, 0.0f, 0.3f, 1.0f}) {
    host::MixEngine engine{host::MixSettings{.rate = kRate}, Make};
    engine.SetPan(1, pan);
    engine.Play(1, Clip("sine"), true, 0.5f);  // peaks 0.25 at most: under the limiter's knee
    std::vector<float> block(2 * 4410);
    engine.Render(block.data(), 4410, 2);
    double l = 0, r = 0;
    for (int f = 0; f < 4410; ++f) {
      l = std::max(l, std::fabs(static_cast<double>(block[2 * f])));
      r = std::max(r, std::fabs(static_cast<double>(block[2 * f + 1])));
    }
    const double unit = 0.25 * host::MixSettings{}.trim;  // the centred level
    EXPECT_NEAR((l * l + r * r) / (unit * unit), 2, 0.02) << pan;
    if (pan == 0) {
      EXPECT_NEAR(l, r, 1e-6);
    } else {
      EXPECT_GT(pan > 0 ? r : l, pan > 0 ? l : r) << pan;
    }
    if (std::fabs(pan) == 1) {
      EXPECT_LT(pan > 0 ? l : r, 1e-6) << "hard to one side";
    }
    engine.Play(1, Clip("sine"), true, 0.5f);  // a restart without a pan: centred
    engine.Render(block.data(), 4410, 2);
    EXPECT_NEAR(block[2 * 4000], block[2 * 4000 + 1], 1e-6) << pan;
  }
}

TEST(ToMono, KeepsSamplesAtTheirRateAndConvertsOthersToTheSameSound) {
  host::Pcm pcm;
  pcm.rate = 22050;
  pcm.samples = {0, 16384, -16384};
  const std::vector<float> same = host::ToMono(pcm, 22050);
  EXPECT_EQ(same, (std::vector<float>{0, 0.5f, -0.5f}));
  EXPECT_TRUE(host::ToMono(host::Pcm{}, 44100).empty());
  // A second of a 1 kHz tone at 0.5 from 22050 to 48000 Hz: as long, as loud, as high.
  pcm.samples.resize(22050);
  for (size_t i = 0; i < pcm.samples.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * 1000 * static_cast<double>(i) / 22050)));
  const std::vector<float> x = host::ToMono(pcm, 48000);
  EXPECT_NEAR(static_cast<double>(x.size()), 48000, 2);
  double peak = 0;
  int crossings = 0;
  for (size_t i = 4800; i + 4800 < x.size(); ++i) {
    peak = std::max(peak, std::fabs(static_cast<double>(x[i])));
    crossings += x[i - 1] < 0 && x[i] >= 0;
  }
  EXPECT_NEAR(peak, 0.5, 0.01);
  EXPECT_NEAR(crossings, 800, 2);  // 0.8 s of 1 kHz
}

}  // namespace
