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

#include <array>
#include <cstdint>
#include <vector>

#include "rules/ZeDiData02.h"
#include "tools/zedi_math/rational.h"

namespace zedi::math {

using Bets = std::array<int32_t, ZeDiData02::kSlots>;
constexpr int kCounterValues = 64;  // room for every value a train can re-arm the counter to

// One spin from a given counter state.
struct SpinOdds {
  std::array<Rational, ZeDiData02::kLamps> stop{};  // chance of each stop lamp
  Rational train, bonus, hit;   // a train lights; the stop opens the bonus; the spin pays
  Rational mean_win;            // expected R_WinScore
  Rational counter_kept, counter_down;              // next counter: the same, one lower
  std::array<Rational, kCounterValues> rearmed{};   // next counter: re-armed to this value
  uint64_t paths = 0;           // draw sequences walked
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
  SpinOdds running, run_out;
  SteadyOdds steady;
  Rational ReturnRunning() const { return running.mean_win / Rational(stake); }
  double ReturnSteady() const { return steady.mean_win / stake; }
};

// One gamble of a streak: the chance of winning the k-th gamble (k = 1, 2, ...) and the
// expected meter, as a multiple of the first win, of stopping after k wins.
struct GambleStep {
  int k = 0;
  Rational win_chance;
  Rational stop_value;
};

// Walks one spin with the counter at `counter` (a value > 0 or <= 0). threads >= 1.
SpinOdds ExactSpin(const Bets& bets, int32_t counter, int threads);
// The long run of the counter from the two walks.
SteadyOdds SolveSteadyState(const SpinOdds& running, const SpinOdds& run_out);
// Everything above for the given bets (stake > 0).
MachineOdds ExactMachine(const Bets& bets, int threads);
// Which lamps get_LightNum(type_a, type_b) returns, and how often.
std::array<Rational, ZeDiData02::kLamps> LampShares(int32_t type_a, int32_t type_b);
// The first `streak` gambles of a streak, calling Big, as the table raises Compare_Lv.
std::vector<GambleStep> GambleTable(int streak);

}  // namespace zedi::math
