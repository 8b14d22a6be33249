#pragma once
// The machine's exact odds, taken from the game's own draw and payout code.
//
// Method: a DrawEnumerator stands in for the random source and the real GetSoloGameResult
// and GetWinScore run once for every sequence of draws they can make; each path weighs
// 1 / (product of the widths of its draws), and a figure is the weighted sum over paths.
// Nothing here restates the rules' tables or branches, so a change to the rules changes
// these figures. The path counts are tallied per denominator in integers, so the one-spin
// figures are exact fractions. The train counter only matters as "run out" (<= 0) or not,
// so two walks cover it: one with the counter running, one run out. The long-run share of
// run-out spins solves the Markov chain over the counter's values; its fractions would need
// hundred-digit parts, so that one step is done in long double and its residual reported.
//
// A walk can be stepped a slice at a time and leaves the live machine's spin fields as it
// found them, so it can run beside a game in progress. This is the slow, plain walk; the
// game and the tool use rules/folded_odds.h, which this walk cross-checks. A failed check
// throws OddsCheckFailed.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "rules/ZeDiData02.h"
#include "rules/draw_enumerator.h"
#include "rules/rational.h"

namespace host {
class Prefs;
}

namespace zedi::math {

using Bets = std::array<int32_t, ZeDiData02::kSlots>;

// A check of the walk failed: the rules did something the odds do not model, or a figure
// overflowed. The game logs it and shows the figure as unavailable; the tool reports it.
struct OddsCheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
constexpr int kCounterValues = 64;  // room for every value a train can re-arm the counter to
constexpr int32_t kRunningCounter = 1 << 20;  // far from 0, so "one lower" is unambiguous

// One spin from a given counter state.
struct SpinOdds {
  std::array<Rational, ZeDiData02::kLamps> stop{};  // chance of each stop lamp
  Rational train, bonus, hit;   // a train lights; the stop opens the bonus; the spin pays
  Rational mean_win;            // expected R_WinScore
  Rational counter_kept, counter_down;              // next counter: the same, one lower
  std::array<Rational, kCounterValues> rearmed{};   // next counter: re-armed to this value
  uint64_t paths = 0;           // draw sequences walked
  SpinOdds& operator+=(const SpinOdds& other);  // for walks split among threads
};

// The same figures as doubles, for the long run of the counter.
struct SteadyOdds {
  std::array<double, ZeDiData02::kLamps> stop{};
  double train = 0, bonus = 0, hit = 0, mean_win = 0;
  double run_out_share = 0;  // long-run share of spins drawn with the counter run out
  double residual = 0;       // largest |pi P - pi| of the solved chain
};

struct MachineOdds {
  Bets bets{};
  int32_t stake = 0;  // sum of the bets
  bool by_structure = false;  // from the folded walk (paths count classes of sequences)
  uint64_t runs = 0;          // runs of the rules it took
  SpinOdds running, run_out;
  SteadyOdds steady;
  Rational ReturnRunning() const { return running.mean_win / Rational(stake); }
  double ReturnSteady() const { return steady.mean_win / stake; }
};

// Walks one spin with the counter at `counter`; the first draw split as DrawEnumerator's.
class SpinWalk {
 public:
  SpinWalk(const Bets& bets, int32_t counter, int stride = 1, int offset = 0);
  ~SpinWalk();
  bool Step(uint64_t max_paths);  // walks up to max_paths more paths; true once all are walked
  bool Done() const { return done_; }
  double Progress() const;        // 0 to 1, by the first draw
  SpinOdds Result() const;        // the figures of the paths walked

 private:
  struct Tally;
  Tally& TallyFor(uint64_t denominator);
  void WalkOne();

  Bets bets_;
  int32_t counter_;
  DrawEnumerator draws_;
  std::vector<Tally> tallies_;
  bool done_ = false;
};

// The long run of the counter from the two walks.
SteadyOdds SolveSteadyState(const SpinOdds& running, const SpinOdds& run_out);
// Its first half: the chain over the counter's values, which depends on no stake.
struct CounterChain {
  long double run_out_share = 0;  // long-run share of spins drawn with the counter run out
  double residual = 0;            // largest |pi P - pi|
};
CounterChain SolveCounterChain(const SpinOdds& running, const SpinOdds& run_out);
// The same from an already solved chain: each figure mixed by the run-out share.
SteadyOdds MixSteadyState(const SpinOdds& running, const SpinOdds& run_out, long double run_out_share,
                          double residual);

}  // namespace zedi::math
