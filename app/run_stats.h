#pragma once
// Counts what a run did from the game's own state-change log lines ("old-->new"),
// so the headless summary needs no hook inside the controllers.

#include <cstdint>
#include <string>

namespace host {
class Log;
}

namespace zedi {

class RunStats {
 public:
  void Scan(const host::Log& log);  // reads the lines added since the last call
  int64_t spins() const { return spins_; }
  int64_t wins() const { return wins_; }
  int64_t bonus_rounds() const { return bonus_rounds_; }
  int64_t saves() const { return saves_; }

 private:
  void Line(const std::string& line);
  size_t seen_ = 0;
  int64_t spins_ = 0, wins_ = 0, bonus_rounds_ = 0, saves_ = 0;
};

}  // namespace zedi
