#pragma once
// The game's software mixer: every voice is summed here and the sum passes the limiter.
// The window's device callback and the headless `--audio-out` render both pull from it,
// so what a test measures is what a player hears.
//
// Stops, restarts and volume changes ramp over a short fade instead of cutting; one-shot
// clips keep only their newest few voices, so a burst of the same sound stays a sound.
// Voices are panned at constant power (a centred voice at full level in both channels) and
// the stereo sum passes one linked limiter. Clips that play very often vary a little in
// pitch and level on each play and duck as their plays crowd (host::ClipPlay).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio.h"
#include "host/limiter.h"

namespace host {

struct Pcm;

using ClipSamples = std::shared_ptr<const std::vector<float>>;  // mono, at the engine's rate
using ClipLoader = std::function<ClipSamples(const AudioClip&)>;  // null: the clip cannot play

struct MixSettings {
  int rate = 44100;
  double fade = 0.015;       // seconds: stop, restart and volume ramps
  int voices_per_clip = 4;   // one-shots of one clip sounding at once; the oldest fades out
  int max_voices = 24;       // everything sounding at once; the oldest one-shot fades out
  // Gain on the sum before the limiter: a clip alone (peaks up to 0.7) stays under the
  // limiter's knee, so only real pile-ups are bent.
  double trim = 0.72;
};

class MixEngine final : public Mixer {
 public:
  MixEngine(MixSettings settings, ClipLoader loader);

  // Mixer (the game's thread)
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;  // a paused voice still counts
  void SetPan(int voice, float pan) override;
  void SetMuted(bool muted) override;        // fades the whole mix; voices go on

  // The next `frames` frames into `out`, `channels` interleaved (any thread).
  void Render(float* out, int frames, int channels);
  void Pause(bool paused);  // fades to silence, then holds every sound where it is

  int rate() const { return settings_.rate; }
  size_t LoadedClips() const { return clips_.size(); }
  int Sounding() const;  // voices being mixed, fading ones included

 private:
  struct Sound {
    int voice;           // 0 once let go (fading out after a stop or restart)
    const std::string* clip;
    ClipSamples samples;
    double at = 0;       // position in samples; whole unless the play is pitched
    double step = 1;     // samples a frame: 1, or a varied pitch
    bool loop = false;
    float gain = 0, target = 0;
    float scale = 1;     // a varied or ducked level
    float left = 1, right = 1;  // the pan's gains
    uint64_t order = 0;  // play order, to find the oldest
  };
  struct Crowd {
    double plays = 0;    // recent plays, decaying
  };
  ClipSamples Load(const AudioClip& clip);
  void LetGo(Sound& s) { s.voice = 0, s.target = 0; }
  void LimitVoices(const std::string& clip);
  void Vary(const AudioClip& clip, Sound& s);  // with the lock held
  double Jitter();                             // -1 to 1, from the engine's own sequence
  static void PanGains(float pan, float* left, float* right);

  MixSettings settings_;
  ClipLoader loader_;
  float step_;  // gain change per frame during a fade
  float trim_;
  std::unordered_map<std::string, ClipSamples> clips_;  // by path; the game's thread only
  mutable std::mutex mutex_;                            // guards what follows
  std::vector<Sound> sounds_;
  std::unordered_map<int, float> pans_;           // by voice, for its next play
  std::unordered_map<std::string, Crowd> crowds_;  // by clip path
  Limiter limiter_;
  uint64_t plays_ = 0;
  uint32_t jitter_ = 0x2545F491;
  bool paused_ = false, muted_ = false;
  float master_ = 1;  // the pause's fade
  float mute_ = 1;    // the sound switch's fade
};

// Mono floats of 16-bit PCM at `rate` (band-limited conversion when the rates differ).
std::vector<float> ToMono(const Pcm& pcm, int rate);

}  // namespace host
