#pragma once
// The bonus round's sound, on the round's screen object: a small ring of sources taken in
// turn for the shot, net, coin and clock effects (so a burst of them overlaps instead of
// cutting itself off), and a music loop under the round. Each effect sits where it happens,
// left to right on the screen; one may wait a moment, so a pickup is not lost in the hit
// that caused it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/object.h"

namespace host {
class AudioSource;
}

class RoundSound : public host::Component {
 public:
  // On the round that is open; nothing when none is. Silent with the table's sound off.
  // `x` is where on the screen (reference pixels); `delay` seconds of the round's clock.
  static void Play(std::string_view clip, float x = kCentreX, double delay = 0);
  static RoundSound* Open() { return open_; }
  static constexpr double kAfterHit = 0.09;  // a pickup's wait after the hit that made it

  // The loop plays while the round is playing: started when it begins or resumes (a clock
  // hit after the time ran out), stopped when it ends. Idempotent, so it can follow every frame.
  void FollowPlaying(bool playing);
  // The sound switch, flipped at any time (M works in the round too): every source follows.
  void FollowSwitch();

 protected:
  void OnCreate() override;
  void Tick() override;  // the waiting effects that are due
  void OnDestroy() override;

 private:
  static constexpr float kCentreX = 240;
  struct Waiting {
    std::string clip;
    float pan;
    double at;
  };
  float Volume() const;
  void PlayNow(std::string_view clip, float pan);
  static inline RoundSound* open_ = nullptr;
  std::array<host::AudioSource*, 8> effects_{};
  size_t next_ = 0;
  host::AudioSource* music_ = nullptr;
  bool music_on_ = false;
  float volume_ = 1;  // what the sources were last given
  std::vector<Waiting> waiting_;
};
