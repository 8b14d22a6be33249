#pragma once
// What a phone does beside the picture: a short buzz on a win and when the bonus round
// starts (silent, like the sounds, while the sound switch is off), and the screen kept awake
// while auto-play runs. Watched from the game's state once a frame.

#include <string>

namespace host {
class World;
}

namespace zedi {

struct PhoneCue {
  int vibrate_ms = 0;  // > 0: buzz this long now
  bool awake = false;  // keep the screen on
};

class PhoneCues {
 public:
  static constexpr int kWinBuzzMs = 40;
  static constexpr int kBonusBuzzMs = 120;

  PhoneCue Frame(const host::World& world);
  // The rule on its own: the table's state, the open screen, auto-play and the sound switch.
  PhoneCue Frame(const std::string& table_state, const std::string& screen, bool auto_play, bool sound_off);

 private:
  std::string last_state_, last_screen_;
};

}  // namespace zedi
