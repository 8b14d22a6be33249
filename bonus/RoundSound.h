#pragma once
// The bonus round's sound, on the round's screen object: a small ring of sources taken in
// turn for the shot, net, coin and clock effects (so a burst of them overlaps instead of
// cutting itself off), and a music loop under the round.

#include <array>
#include <string_view>

#include "host/object.h"

namespace host {
class AudioSource;
}

class RoundSound : public host::Component {
 public:
  // On the round that is open; nothing when none is. Silent with the table's sound off.
  static void Play(std::string_view clip);
  static RoundSound* Open() { return open_; }

  // The loop plays while the round is playing: started when it begins or resumes (a clock
  // hit after the time ran out), stopped when it ends. Idempotent, so it can follow every frame.
  void FollowPlaying(bool playing);
  // The sound switch, flipped at any time (M works in the round too): every source follows.
  void FollowSwitch();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  float Volume() const;
  static inline RoundSound* open_ = nullptr;
  std::array<host::AudioSource*, 8> effects_{};
  size_t next_ = 0;
  host::AudioSource* music_ = nullptr;
  bool music_on_ = false;
  float volume_ = 1;  // what the sources were last given
};
