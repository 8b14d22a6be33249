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

#include <algorithm>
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
  // Where a play starts in the stream. true: a play of game time t starts at frame t * rate
  // (a render kept in step with the game's clock, as --audio-out is). false (a device): the
  // stream runs on its own clock, so game time is mapped onto it by a lead that grows when a
  // play would land in the past and shrinks when plays run far ahead (after a pause, drift).
  bool stream_is_game_time = false;
  double lead_slack = 0.004;   // seconds added to the lead beyond the latest play's need and a device buffer
  double lead_window = 1.0;    // seconds of stream over which the need is the largest seen
  // The lead follows a device whose clock drifts from the game's by at most this much a
  // step, so neighbouring steps' sounds stay within a millisecond of their spacing; a play
  // that would land in the past, or a lead this far beyond its need (after a pause), jumps.
  double lead_slew = 0.0009;
  double lead_settle = 0.1;
  double lead_give = 0.008;    // seconds beyond its need before the lead comes down by slewing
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
  void AtGameTime(double game_seconds) override;  // < 0: plays start at once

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
    int64_t start = 0;   // stream frame where it begins
    int64_t release = INT64_MAX;  // stream frame where it starts to fade out, once let go
  };
  struct Crowd {
    double plays = 0;    // recent plays, decaying
  };
  ClipSamples Load(const AudioClip& clip);
  // Lets go of a sound from stream frame `at` on: a restart or stop made by a logic step
  // takes effect where that step's plays start, not a step early.
  static void LetGo(Sound& s, int64_t at) { s.voice = 0, s.release = std::min(s.release, at); }
  void LimitVoices(const std::string& clip, int64_t at);
  int64_t StartFrame();  // where a play made now begins; with the lock held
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
  double play_time_ = -1;   // game time of the plays being made
  int64_t rendered_ = 0;    // stream frames rendered
  int last_block_ = 0;      // frames of the latest render: the device's buffer
  double lead_ = 0;         // stream seconds minus game seconds
  bool lead_set_ = false;
  double need_ = 0;         // the largest lag of a play behind the stream in the current window
  double slewed_for_ = -1;  // game time of the step whose plays last moved the lead
  int64_t need_since_ = 0;  // stream frame where that window began
  uint32_t jitter_ = 0x2545F491;
  bool paused_ = false, muted_ = false;
  float master_ = 1;  // the pause's fade
  float mute_ = 1;    // the sound switch's fade
};

// Mono floats of 16-bit PCM at `rate` (band-limited conversion when the rates differ).
std::vector<float> ToMono(const Pcm& pcm, int rate);

}  // namespace host
