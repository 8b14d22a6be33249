#pragma once
// A Monte Carlo run of the game's own draw and payout code.
//
// Each thread sets up its own machine (thread_local statics, a memory-only store, one
// seeded stream per thread) as the table does, then spins on. Spins are grouped in equal
// batches dealt round the threads, and a figure's standard error comes from the spread of
// its batch means: spins are not independent (the train counter links them) and batch
// means absorb that. The result depends only on the options, not on thread timing.

#include <array>
#include <atomic>
#include <cstdint>

#include "rules/ZeDiData02.h"
#include "tools/zedi_math/exact.h"

namespace zedi::math {

struct MonteCarloOptions {
  Bets bets{1, 1, 1, 1, 1, 1, 1, 1};
  uint64_t spins = 10'000'000;
  int threads = 1;
  uint64_t seed = 1;
  int batches_per_thread = 32;
  std::atomic<uint64_t>* progress = nullptr;  // spins done so far, when not null
};

struct Estimate {
  double mean = 0;
  double se = 0;  // standard error of the mean
};

struct MonteCarloResult {
  uint64_t spins = 0;
  int batches = 0;
  std::array<Estimate, ZeDiData02::kLamps> stop{};
  Estimate train, bonus, hit, win;  // win: mean R_WinScore per spin
};

MonteCarloResult RunMonteCarlo(const MonteCarloOptions& options);
// The seed of thread `index`'s stream.
uint64_t StreamSeed(uint64_t seed, int index);

}  // namespace zedi::math
