#pragma once
// host::Mixer on SDL_mixer: each voice plays on a channel of its own while it sounds;
// a channel whose voice stopped or ended is handed to the next voice that plays.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio.h"

namespace host::sdl {

class Warnings;

struct AudioSettings {
  int rate = 44100;      // asked of the device; SDL_mixer may get another
  int channels = 32;     // mixing channels to start with; more are added when all sound
  int max_channels = 128;
  int chunk_bytes = 1024;  // device buffer, in sample frames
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

  void Pause(bool paused);  // every channel at once
  size_t LoadedClips() const { return chunks_.size(); }

 private:
  struct Chunk;
  bool Open();
  Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(int voice) const;  // -1 when the voice holds no channel
  int FreeChannel();

  AudioSettings settings_;
  Warnings& warnings_;
  bool open_ = false;
  std::string driver_;
  std::unordered_map<std::string, std::unique_ptr<Chunk>> chunks_;  // by clip path; null: could not load
  std::unordered_map<int, int> channel_of_;  // voice -> channel
  std::vector<int> owner_;                   // channel -> voice, 0 for none
};

}  // namespace host::sdl
