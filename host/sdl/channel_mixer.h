#pragma once
// host::Mixer on the SDL audio device: SDL_mixer opens the device and decodes clip files,
// and the game's own mix engine (fades, voice limit, limiter) fills every buffer.

#include <memory>
#include <string>

#include "host/audio.h"
#include "host/mix_engine.h"

namespace host::sdl {

class Warnings;

struct AudioSettings {
  int rate = 44100;         // asked of the device; SDL_mixer may get another
  int buffer_frames = 512;  // device buffer: about 12 ms, so a tick each frame stays a tick
  int max_voices = 24;
};

class ChannelMixer final : public Mixer {
 public:
  // Opens the audio device. Without SDL_AUDIODRIVER set, a device that will not open
  // (a machine without sound) falls back to SDL's dummy driver.
  ChannelMixer(AudioSettings settings, Warnings& warnings);
  ~ChannelMixer() override;
  ChannelMixer(const ChannelMixer&) = delete;
  ChannelMixer& operator=(const ChannelMixer&) = delete;

  bool ok() const { return open_; }                // false: no device at all, plays do nothing
  const std::string& driver() const { return driver_; }  // "pulseaudio", "alsa", "dummy" ...

  // host::Mixer
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;  // restarts
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;  // 0..1
  bool IsPlaying(int voice) const override;          // a paused voice still counts
  void SetPan(int voice, float pan) override;
  void SetMuted(bool muted) override;
  void AtGameTime(double game_seconds) override;     // plays start where their step falls in the stream

  void Pause(bool paused);  // every voice at once
  size_t LoadedClips() const { return engine_ ? engine_->LoadedClips() : 0; }

 private:
  bool Open();
  ClipSamples Load(const AudioClip& clip);
  static void Fill(void* self, unsigned char* stream, int bytes);

  AudioSettings settings_;
  Warnings& warnings_;
  bool open_ = false;
  std::string driver_;
  int rate_ = 0, channels_ = 0;
  std::unique_ptr<MixEngine> engine_;
};

}  // namespace host::sdl
