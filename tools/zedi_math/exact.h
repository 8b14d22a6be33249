#pragma once
// The machine's exact figures for the tool: by structure (rules/folded_odds.h), or by the
// full walk of rules/spin_odds.h spread over threads as the slow cross-check; the lamp scan's
// shares and the gamble streak.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/ZeDiData02.h"
#include "rules/rational.h"
#include "rules/spin_odds.h"

namespace zedi::math {

// One gamble of a streak: the chance of winning the k-th gamble (k = 1, 2, ...) and the
// expected meter, as a multiple of the first win, of stopping after k wins.
struct GambleStep {
  int k = 0;
  Rational win_chance;
  Rational stop_value;
};

// Each counter state's first draw is split into this many batches (one value each, for the
// 300 of the first draw), which threads take from one shared counter as they finish; the
// parts are added in batch order.
constexpr int kFullWalkBatches = 300;

// Every figure for the given bets (stake > 0), by structure, on the calling thread.
MachineOdds ExactMachine(const Bets& bets);
// The full walk of one spin with the counter at `counter` (a value > 0 or <= 0). threads >= 1.
SpinOdds FullWalkSpin(const Bets& bets, int32_t counter, int threads);
// Both full walks, their batches in one pool, and the long run.
MachineOdds FullWalkMachine(const Bets& bets, int threads);
// Which lamps get_LightNum(type_a, type_b) returns, and how often.
std::array<Rational, ZeDiData02::kLamps> LampShares(int32_t type_a, int32_t type_b);
// The first `streak` gambles of a streak, calling Big, as the table raises Compare_Lv.
std::vector<GambleStep> GambleTable(int streak);

}  // namespace zedi::math
