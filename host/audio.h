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
  // Where a voice sits, -1 (left) to 1 (right): what it plays now and its next play.
  virtual void SetPan(int /*voice*/, float /*pan*/) {}
  // The one sound switch: every voice, every screen, fading; sounds go on silently.
  virtual void SetMuted(bool /*muted*/) {}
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

// Remembers plays and stops, for assertions such as "a win plays the coin sound". With a
// limit it keeps only about the newest `keep` events (a headless run may go on for days).
class RecordingMixer final : public Mixer {
 public:
  struct Event {
    enum Kind { kPlay, kStop, kVolume, kPan } kind;
    int voice;
    std::string clip;  // path, for plays
    bool loop;
    float volume;      // the pan, for kPan
  };
  explicit RecordingMixer(size_t keep = 0) : keep_(keep) {}  // 0: every event
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void SetPan(int voice, float pan) override;
  void SetMuted(bool muted) override { muted_ = muted; }

  const std::vector<Event>& Events() const { return events_; }  // the kept ones, oldest first
  std::vector<std::string> Played() const;  // clip paths in order of play
  int PlayCount(const std::string& clip) const;
  bool PlayedAudible(const std::string& clip) const;  // played with volume > 0
  bool Muted() const { return muted_; }
  void Clear() { events_.clear(); }

 private:
  void Record(Event e);
  size_t keep_;
  bool muted_ = false;
  std::vector<Event> events_;
  std::vector<int> playing_;
};

int NewVoice();  // a voice of its own for a sound not on an object (never reused)

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1;
  bool linear_rolloff = true;  // a 2D game: the listener is always in range
  float pan = 0;                // -1 left to 1 right, taken at each play

  void Play();                  // restarts the clip; nothing without a clip
  void Stop();
  void SetVolume(float v);
  bool IsPlaying() const;
  int voice() const { return voice_; }

 protected:
  void OnDestroy() override { Stop(); }

 private:
  int voice_ = NewVoice();
};

}  // namespace host
