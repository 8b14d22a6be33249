#pragma once
// A Monte Carlo run of the game's own draw and payout code.
//
// Spins are grouped in equal batches that threads take from a shared counter as they finish.
// Each batch sets up its own machine as the table does (thread_local statics, a memory-only
// store) with a stream seeded by the batch's index, then spins on, so the report depends only
// on the options: not on the thread count, nor on which thread ran which batch. Each batch
// first spins kWarmUpSpins uncounted, past the fresh table's low counter. A figure's
// standard error comes from the spread of its batch means: spins are not independent (the
// train counter links them) and batch means absorb that.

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
  uint64_t batches = 0;  // 0: about 32 768 spins a batch, and never fewer than kMinBatches
  std::atomic<uint64_t>* progress = nullptr;  // spins done so far, when not null
};

constexpr uint64_t kBatchSpins = 1 << 15;
constexpr uint64_t kWarmUpSpins = 256;  // run and not counted at the start of each batch
constexpr uint64_t kMinBatches = 64;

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
// The seed of batch `index`'s stream.
uint64_t StreamSeed(uint64_t seed, int index);

}  // namespace zedi::math
