/*
 * Estimates the machine's figures by playing the real rules in batches. Workers take batch numbers
 * from an atomic counter, and each batch resets the thread's rule statics, seeds its own stream,
 * warms up and counts its spins into its own element. After all threads are joined, each figure is
 * reduced to a mean and a standard error over the batches.
 */
#include "tools/zedi_math/monte_carlo.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "host/prefs.h"
#include "host/random.h"

namespace zedi::math {
namespace {

// The number of spins is set before the batch runs and says how many to do; the other fields are
// sums over those spins.
struct BatchCounts {
  uint64_t spins = 0;
  std::array<uint64_t, ZeDiData02::kLamps> stop{};
  uint64_t train = 0, bonus = 0, hit = 0;
  int64_t win = 0;
};

void RunBatch(const MonteCarloOptions& o, int32_t stake, int index, BatchCounts& c) {
  ZeDiData02::Reset();
  host::Prefs prefs;  // memory only
  host::SeededRandom random(StreamSeed(o.seed, index));
  // Uses the same stream as the spins, so a change in how many numbers it draws shifts every later
  // result of the batch.
  ZeDiData02::SetUpTable(random, prefs);
  // A fresh table's counter starts low, unlike the long run: spins uncounted until that is past.
  for (uint64_t i = 0; i < kWarmUpSpins; ++i) {
    ZeDiData02::GetSoloGameResult(random, stake);
    ZeDiData02::GetWinScore(o.bets);
  }
  constexpr uint64_t kReportEvery = 1 << 16;
  uint64_t unreported = 0;
  BatchCounts local{.spins = c.spins};  // counted locally: neighbouring batches belong to other threads
  for (uint64_t i = 0; i < local.spins; ++i) {
    // The draw comes first and the payout second; the statics read below are the outcome of both.
    ZeDiData02::GetSoloGameResult(random, stake);
    ZeDiData02::GetWinScore(o.bets);
    ++local.stop[ZeDiData02::R_LightNum];
    local.train += ZeDiData02::IsTrainLight;
    local.bonus += ZeDiData02::R_OnceMore > 0;
    local.hit += ZeDiData02::R_WinScore > 0;
    local.win += ZeDiData02::R_WinScore;
    // Reporting in blocks keeps threads off the shared counter. A batch of about 32 768 spins
    // never fills a block of 65 536 and reports only at its end.
    if (o.progress && ++unreported == kReportEvery) {
      o.progress->fetch_add(unreported, std::memory_order_relaxed);
      unreported = 0;
    }
  }
  if (o.progress) o.progress->fetch_add(unreported, std::memory_order_relaxed);
  c = local;
}

// Two batches of 100 spins with 40 and 60 hits have means 0.4 and 0.6 around 0.5. The squares add
// up to 0.02, and sqrt(0.02 / 1 / 2) gives a standard error of 0.1.
template <typename Value>
Estimate FromBatches(const std::vector<BatchCounts>& batches, Value value) {
  double total = 0;
  uint64_t spins = 0;
  for (const BatchCounts& b : batches) {
    total += static_cast<double>(value(b));
    spins += b.spins;
  }
  Estimate e;
  if (spins == 0) return e;
  e.mean = total / static_cast<double>(spins);
  const size_t k = batches.size();
  // A single batch shows no spread, so its error stays 0.
  if (k < 2) return e;
  double sum_sq = 0;
  for (const BatchCounts& b : batches) {
    const double x = static_cast<double>(value(b)) / static_cast<double>(b.spins);
    sum_sq += (x - e.mean) * (x - e.mean);
  }
  e.se = std::sqrt(sum_sq / static_cast<double>(k - 1) / static_cast<double>(k));
  return e;
}

}  // namespace

// The index is raised by 1 so that seed 0 with index 0 does not start from 0, which the mixing
// steps would leave at 0.
uint64_t StreamSeed(uint64_t seed, int index) {
  // splitmix64 of (seed, index): distinct, well-mixed seeds for neighbouring indices.
  uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index + 1) * 0xD1B54A32D192ED03ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

MonteCarloResult RunMonteCarlo(const MonteCarloOptions& o) {
  const int threads = std::max(1, o.threads);
  // Equal batches, as many as asked while each keeps at least one spin.
  const uint64_t wanted = o.batches ? o.batches : std::max(kMinBatches, o.spins / kBatchSpins);
  // Capped by the spins so that no batch is empty and divides by zero later; a run of 0 spins
  // still gets one batch, and its estimates stay 0.
  const uint64_t count = std::max<uint64_t>(1, std::min(wanted, o.spins));
  std::vector<BatchCounts> batches(count);
  // The remainder goes one spin each to the first batches: 100 spins in 64 batches make 36 of two
  // spins and 28 of one.
  for (uint64_t i = 0; i < count; ++i) batches[i].spins = o.spins / count + (i < o.spins % count ? 1 : 0);
  int32_t stake = 0;
  for (int32_t b : o.bets) stake += b;

  std::atomic<uint64_t> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (uint64_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < count;)
        RunBatch(o, stake, static_cast<int>(b), batches[b]);
    });
  }
  for (std::thread& w : workers) w.join();

  MonteCarloResult r;
  r.spins = o.spins;
  r.batches = static_cast<int>(count);
  for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp)
    r.stop[lamp] = FromBatches(batches, [lamp](const BatchCounts& b) { return b.stop[lamp]; });
  r.train = FromBatches(batches, [](const BatchCounts& b) { return b.train; });
  r.bonus = FromBatches(batches, [](const BatchCounts& b) { return b.bonus; });
  r.hit = FromBatches(batches, [](const BatchCounts& b) { return b.hit; });
  // Sums points rather than events, so this mean can exceed 1.
  r.win = FromBatches(batches, [](const BatchCounts& b) { return b.win; });
  return r;
}

}  // namespace zedi::math
