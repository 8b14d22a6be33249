/*
 * Plays short tones through the channel mixer and checks, voice by voice, what it reports as
 * playing. The caller picks a voice by number; the mixer finds it a channel, and loads a clip once
 * however often it is replayed. A clip can carry a file, a synthesise function or both: when the
 * file can't be used, the function's sound takes over and one warning goes to the log. The fixture
 * ties log, warnings and mixer together so that tests can read those warnings back. The last test
 * reaches the mixer through the backend, with audio on and off.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/log.h"
#include "host/resources.h"
#include "host/sdl/backend.h"
#include "host/sdl/channel_mixer.h"
#include "host/sdl/warnings.h"
#include "tests/support/fixture.h"

namespace {

// Half a second of a 440 Hz tone at 22050 Hz: another rate than the device's, so it is converted.
host::Pcm Tone() {
  host::Pcm pcm;
  pcm.rate = 22050;
  for (int i = 0; i < pcm.rate / 2; ++i)
    pcm.samples.push_back(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / pcm.rate)));
  return pcm;
}

// The file stays empty here, so the sound comes from Tone unless the caller names a file
// afterwards.
host::AudioClip Synthesised(const std::string& path) {
  host::AudioClip clip;
  clip.path = path;
  clip.synthesise = Tone;
  return clip;
}

// A mono 16-bit WAV file holding the tone.
void WriteWav(const std::string& file) {
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the head of the data chunk make the 36. The tone's 11025 samples take 22050 bytes, so 22086 is
  // written.
  const host::Pcm pcm = Tone();
  const uint32_t bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  // Values go out in the machine's own byte order, which matches WAV's on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(pcm.rate));
  u32(static_cast<uint32_t>(pcm.rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.samples.data()), bytes);
}

class ChannelMixerTest : public ::testing::Test {
 protected:
  // The order matters: members are destroyed in reverse, so the mixer goes first, while the
  // warnings and the log it was given still exist.
  host::Log log_;
  host::sdl::Warnings warnings_;
  std::unique_ptr<host::sdl::ChannelMixer> mixer_;
  void SetUp() override {
    warnings_.SetLog(&log_);
    mixer_ = std::make_unique<host::sdl::ChannelMixer>(host::sdl::AudioSettings{}, warnings_);
    ASSERT_TRUE(mixer_->ok()) << "the dummy driver always opens";
  }
};

TEST_F(ChannelMixerTest, SynthesisedClipPlaysAndStops) {
  const host::AudioClip clip = Synthesised("Audio/Tone");
  mixer_->Play(1, clip, false, 0.8f);
  EXPECT_TRUE(mixer_->IsPlaying(1));
  EXPECT_FALSE(mixer_->IsPlaying(2));
  mixer_->Stop(1);
  EXPECT_FALSE(mixer_->IsPlaying(1));
  EXPECT_TRUE(log_.Lines().empty() || log_.Lines().front().find("did not load") == std::string::npos);
}

TEST_F(ChannelMixerTest, ReplayingAVoiceRestartsItAndTheClipIsLoadedOnce) {
  const host::AudioClip clip = Synthesised("Audio/Tone");
  for (int i = 0; i < 3; ++i) mixer_->Play(7, clip, true, 1);
  EXPECT_TRUE(mixer_->IsPlaying(7));
  EXPECT_EQ(mixer_->LoadedClips(), 1u);
}

TEST_F(ChannelMixerTest, ManyLoopingVoicesSoundApart) {
  const host::AudioClip clip = Synthesised("Audio/Tone");
  for (int voice = 1; voice <= 10; ++voice) mixer_->Play(voice, clip, true, 0.5f);
  for (int voice = 1; voice <= 10; ++voice) EXPECT_TRUE(mixer_->IsPlaying(voice)) << voice;
  mixer_->Stop(3);
  EXPECT_FALSE(mixer_->IsPlaying(3));
  EXPECT_TRUE(mixer_->IsPlaying(4)) << "stopping one voice leaves its neighbours";
  mixer_->Play(11, clip, false, 1);  // takes the channel voice 3 left
  EXPECT_TRUE(mixer_->IsPlaying(11));
  // Voice 11 now sounds on the channel voice 3 had. A stale link from voice 3 to that channel
  // would make it report playing again.
  EXPECT_FALSE(mixer_->IsPlaying(3));
}

TEST_F(ChannelMixerTest, TheDeviceMixesAOneShotToItsEnd) {
  mixer_->Play(1, Synthesised("Audio/Tone"), false, 1);  // half a second
  const auto start = std::chrono::steady_clock::now();
  // The deadline turns a device that never runs into a failed test rather than a hang; a tone of
  // half a second leaves ample room in 10 s.
  while (mixer_->IsPlaying(1) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(mixer_->IsPlaying(1)) << "the device's callback never pulled the mix";
}

TEST_F(ChannelMixerTest, PausedVoicesStillCountAsPlaying) {
  const host::AudioClip clip = Synthesised("Audio/Tone");
  mixer_->Play(1, clip, true, 1);
  mixer_->Pause(true);
  // A pause must not look like the end of a sound, or code that waits for a voice to finish would
  // go on too early.
  EXPECT_TRUE(mixer_->IsPlaying(1));
  mixer_->Pause(false);
  EXPECT_TRUE(mixer_->IsPlaying(1));
}

TEST_F(ChannelMixerTest, WavFileClipPlays) {
  zedi::testing::TempDir dir;
  host::AudioClip clip;
  clip.path = "Audio/FromFile";
  clip.file = (std::filesystem::path(dir.path()) / "tone.wav").string();
  WriteWav(clip.file);
  mixer_->Play(1, clip, false, 1);
  EXPECT_TRUE(mixer_->IsPlaying(1));
}

TEST_F(ChannelMixerTest, ClipWithNothingToPlayIsWarnedOnceAndStaysSilent) {
  // Neither a file nor a function is set, so there is nothing to fall back on. The second Play
  // checks that the warning isn't repeated.
  host::AudioClip empty;
  empty.path = "Audio/Nothing";
  mixer_->Play(1, empty, false, 1);
  mixer_->Play(1, empty, false, 1);
  EXPECT_FALSE(mixer_->IsPlaying(1));
  size_t warned = 0;
  for (const auto& line : log_.Lines()) warned += line.find("Audio/Nothing") != std::string::npos;
  EXPECT_EQ(warned, 1u);
}

// A WAVE header for `bytes` of samples in that format, then the samples (zeros).
std::string WavOf(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t bytes) {
  std::string w = "RIFF";
  auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  u32(36 + bytes);
  w += "WAVEfmt ";
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(bits);
  w += "data";
  u32(bytes);
  w.append(bytes, '\0');
  return w;
}

TEST_F(ChannelMixerTest, AnUnusableSoundFileGivesWayToTheSynthesisedSoundWithOneWarning) {
  zedi::testing::TempDir dir;
  // Each case spoils one thing. 301000 bytes at 1000 one-byte samples a second last 301 s, just
  // past the limit. A cut after 36 bytes keeps the RIFF head (12) and the format chunk (24) but no
  // data chunk; a cut after 40 also keeps the word data, so the 4 bytes appended next stand as its
  // size.
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"garbage.wav", "not a sound at all", "neither a WAVE nor an Ogg file"},
      {"flac.wav", "fLaC and whatever a decoder would make of it", "neither a WAVE nor an Ogg file"},
      {"long.wav", WavOf(1, 1, 1000, 8, 301000), "longer than the 300 s allowed"},  // 5 min 1 s
      {"adpcm.wav", WavOf(2, 1, 22050, 4, 1000), "neither PCM nor float"},
      {"odd.wav", WavOf(1, 40, 22050, 16, 1000), "an unusual WAVE format"},
      {"nodata.wav", WavOf(1, 1, 22050, 16, 0).substr(0, 36), "no samples"},
      // Samples said to be 4 GB in a file of a few bytes: the reader would claim them all.
      {"claims.wav", WavOf(1, 1, 22050, 16, 1000).substr(0, 40) + std::string("\xc8\xf2\xff\xff", 4) + std::string(32, '\0'),
       "a WAVE chunk larger than the file"},
      {"fake.ogg", "OggS" + std::string(60, '\x01'), "not Ogg Vorbis"},
  };
  int voice = 1;
  for (const auto& c : cases) {
    host::AudioClip clip = Synthesised(std::string("Audio/") + c.name);
    clip.file = (std::filesystem::path(dir.path()) / c.name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Play reads it.
    std::ofstream(clip.file, std::ios::binary) << c.bytes;
    mixer_->Play(voice, clip, true, 1);
    mixer_->Play(voice, clip, true, 1);
    EXPECT_TRUE(mixer_->IsPlaying(voice)) << c.name << ": the synthesised sound plays";
    size_t warned = 0;
    bool says_why = false;
    for (const auto& line : log_.Lines()) {
      // Matching on the full path keeps the warnings of earlier cases, which stay in the shared
      // log, out of this count.
      if (line.find(clip.file) == std::string::npos) continue;
      ++warned;
      says_why |= line.find(c.why) != std::string::npos && line.find("synthesised sound plays instead") != std::string::npos;
    }
    EXPECT_EQ(warned, 1u) << c.name;
    EXPECT_TRUE(says_why) << c.name << " should say " << c.why;
    ++voice;
  }
}

TEST(SdlBackendAudio, BackendMixerPlaysOrIsSilentAsAsked) {
  const host::AudioClip clip = Synthesised("Audio/Tone");
  {
    // The inner block ends this backend before the quiet one starts, so the two are not alive
    // together.
    host::sdl::Backend backend({.headless = true, .audio = true});
    ASSERT_TRUE(backend.ok()) << backend.error();
    backend.mixer().Play(1, clip, true, 1);
    EXPECT_TRUE(backend.mixer().IsPlaying(1));
    backend.PauseAudio(true);
    backend.PauseAudio(false);
  }
  host::sdl::Backend quiet({.headless = true, .audio = false});
  // With audio off the backend still hands out a mixer, so callers need no special case: Play is
  // accepted and nothing is reported as playing.
  EXPECT_NE(dynamic_cast<host::NullMixer*>(&quiet.mixer()), nullptr);
  quiet.mixer().Play(1, clip, true, 1);
  EXPECT_FALSE(quiet.mixer().IsPlaying(1));
}

}  // namespace
