#pragma once
// A seeded random player for headless runs. Each frame it may tap any visible button,
// touch a random point, hold a button and let go; it leaves and enters screens only through
// the game's own buttons. After every frame it checks the game:
//   - the credit lies in 0 .. 2147483647;
//   - at the table, a ledger kept from what the player did and what the screens showed
//     (stakes out, collected wins, gamble results, bonus pay-outs, mission rewards) equals
//     the credit plus the win still shown on the meter;
//   - on leaving the table, the store holds the ledger;
//   - the table's state is one of its known names, and no state outside the waiting ones
//     lasts longer than a bound of game time;
//   - after every save, a fresh read of the file equals what the game holds, and now and
//     then a second player opening the same folder is refused without changing it;
//   - liveness: every so often at the table, with credit for the smallest stake, it plays a
//     short deliberate sequence (close what covers the table, collect, bet, start) and a spin
//     must follow within a bound of game time;
//   - no orphans: no root lives on after the screen that made it has gone.
// A broken check is kept as a fault line; the game goes on.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/game.h"
#include "host/random.h"

class PlayZeDiGame02;

namespace zedi::testing {

struct MonkeyOptions {
  uint64_t seed = 1;
  double act_chance = 0.25;       // chance per frame of doing anything at all
  double stuck_limit = 120;       // game seconds a busy table state may last
  std::string first_screen = "Prefabs/PlayZeDi_UI02";  // opened again if every screen has gone
  double liveness_every = 600;    // game seconds between deliberate plays at the table
  double liveness_limit = 180;    // game seconds a deliberate play may take to bring a spin
};

struct MonkeyFigures {
  int64_t frames = 0;
  int64_t taps = 0, touches = 0, holds = 0;
  int64_t spins = 0, staked = 0, collected = 0, gambles = 0, bonus_paid = 0, missions = 0, rewards = 0, called_off = 0;
  int64_t table_visits = 0, saves_checked = 0;
  int64_t liveness_probes = 0, liveness_spins = 0;  // deliberate plays begun, and those that spun
  int64_t liveness_dropped = 0;  // ended as the table closed or the credit ran short
  int64_t ledger = 0;              // the ledger's last value at the table
  std::map<std::string, int64_t> buttons;  // taps by button name
};

class Monkey {
 public:
  Monkey(Game& game, MonkeyOptions options);

  void Step();             // one frame: maybe an action, the frame, then the checks
  void Run(int64_t frames);

  const MonkeyFigures& figures() const { return figures_; }
  const std::vector<std::string>& faults() const { return faults_; }
  std::string Summary() const;  // the figures in one line

 private:
  void Act();
  bool PlayDeliberately();  // the liveness sequence; true while it has the frame
  void DeliberatePress(PlayZeDiGame02& table);
  void EndDeliberatePlay();
  void Check();
  void CheckOrphans(const std::string& screen);
  void CheckTable(const std::string& screen);
  void CheckStates();
  void CheckSaves();
  void OnTransition(const std::string& from, const std::string& to);
  int64_t ReadStoredCredit() const;  // from a fresh read of the file; -1 if none
  void Fault(std::string what);

  Game& game_;
  MonkeyOptions options_;
  host::SeededRandom dice_;
  MonkeyFigures figures_;
  std::vector<std::string> faults_;

  bool holding_ = false, touching_ = false;
  size_t log_seen_ = 0;
  std::string screen_;             // topmost screen after the last frame
  bool at_table_ = false;
  int64_t ledger_ = 0;
  int64_t stake_ = 0;              // the stake of the spin under way
  bool leaving_owes_meter_ = false; // left with points on the meter
  int64_t refund_ = 0;             // of a spin called off by leaving
  int64_t meter_ = 0;              // the win meter as last shown at a settled moment
  bool leaving_check_ = false;     // the table was left: the store must hold the ledger
  int64_t left_with_ = 0;
  std::string state_;              // the table's state after the last frame
  double state_since_ = 0;
  int last_save_count_ = 0;
  bool reward_shown_ = false;      // the reward notice was up after the last frame
  double next_deliberate_ = 0;     // game time of the next deliberate play
  bool deliberate_ = false;        // a deliberate play is under way
  double deliberate_since_ = 0;
  int64_t deliberate_frame_ = 0, deliberate_spins_ = 0;
  std::vector<uint64_t> orphans_seen_;
};

// Every row of a preferences file, read afresh: key -> "int N" or "text T".
std::map<std::string, std::string> ReadStoreFile(const std::string& path);

}  // namespace zedi::testing
