#pragma once
// Audio sources on objects, mixed by a backend mixer. Tests use the recording mixer.

#include <string>
#include <vector>

#include "host/object.h"

namespace host {

struct AudioClip;

// What plays sound. One voice per audio source; ids are never reused.
class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // The plays that follow belong to this moment of game time (the logic step that makes
  // them), so a mixer may start each where its step falls in the stream, not where the
  // drawn frame did. One that plays at once ignores it.
  virtual void AtGameTime(double /*game_seconds*/) {}
};

class NullMixer final : public Mixer {
 public:
  void Play(int, const AudioClip&, bool, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return false; }
};

// Remembers every play and stop, for assertions such as "a win plays the coin sound".
class RecordingMixer final : public Mixer {
 public:
  struct Event {
    enum Kind { kPlay, kStop, kVolume } kind;
    int voice;
    std::string clip;  // path, for plays
    bool loop;
    float volume;
  };
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

  const std::vector<Event>& Events() const { return events_; }
  std::vector<std::string> Played() const;  // clip paths in order of play
  int PlayCount(const std::string& clip) const;
  bool PlayedAudible(const std::string& clip) const;  // played with volume > 0
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
  std::vector<int> playing_;
};

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1;
  bool linear_rolloff = true;  // a 2D game: the listener is always in range

  void Play();                  // restarts the clip; nothing without a clip
  void Stop();
  void SetVolume(float v);
  bool IsPlaying() const;
  int voice() const { return voice_; }

 protected:
  void OnDestroy() override { Stop(); }

 private:
  int voice_ = NextVoice();
  static int NextVoice();
};

}  // namespace host
