#pragma once
// The headless demo player (--autoplay): stakes every slot and keeps auto-play on, gambles every third
// win once, answers the table's prompts, notices and summary as a player would (the mission's GO, Yes to a
// free-chip video, OK to a reward, Next on the summary), watches a rewarded video to its
// end, skips the rest, and plays a bonus round: it gives a waiting round its first touch, then
// taps on the fish nearest the cannon a few times a second; so a long run keeps spinning.

#include <string>

namespace host {
class World;
class Input;
}  // namespace host

namespace zedi {

class DemoPlayer {
 public:
  void Step(host::World& world, host::Input& input, double now);

 private:
  bool Advert(host::World& world);  // true while an advert is up
  bool Prompt(host::World& world);  // true when it answered a message box
  void Shoot(host::World& world, host::Input& input, double now);  // one frame in the bonus round
  double next_shot_ = 0;            // the clock of the next tap in the round
  bool reward_wanted_ = false;      // it said Yes to a rewarded video
  std::string last_state_;          // the table's state a frame ago
  int wins_ = 0;
};

}  // namespace zedi
