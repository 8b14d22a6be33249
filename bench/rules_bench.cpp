// The cost of the rules: one spin's draw and payout against the raw draws of the random
// source, the exact odds by structure and by the full walk, and the scaling over threads.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "host/prefs.h"
#include "host/random.h"
#include "rules/ZeDiData02.h"
#include "rules/folded_odds.h"
#include "rules/spin_odds.h"
#include "tools/zedi_math/exact.h"
#include "tools/zedi_math/monte_carlo.h"

namespace {

constexpr std::array<int32_t, ZeDiData02::kSlots> kFlatOne = {1, 1, 1, 1, 1, 1, 1, 1};

// Passes draws through and counts them, to learn how many draws a spin makes.
class CountingRandom final : public host::RandomSource {
 public:
  explicit CountingRandom(host::RandomSource& inner) : inner_(inner) {}
  int Range(int min, int max) override { ++draws; return inner_.Range(min, max); }
  float RangeF(float min, float max) override { ++draws; return inner_.RangeF(min, max); }
  uint64_t draws = 0;

 private:
  host::RandomSource& inner_;
};

// The one-minute load average when a run ends: scaling figures mean little on a busy machine.
double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double DrawsPerSpin() {
  ZeDiData02::Reset();
  host::SeededRandom seeded(99);
  CountingRandom counting(seeded);
  constexpr int kSpins = 1'000'000;
  for (int i = 0; i < kSpins; ++i) {
    ZeDiData02::GetSoloGameResult(counting, 8);
    ZeDiData02::GetWinScore(kFlatOne);
  }
  return static_cast<double>(counting.draws) / kSpins;
}

// Raw draws, called through the interface as the rules call them.
void BM_RawDraw(benchmark::State& state) {
  host::SeededRandom seeded(5);
  host::RandomSource& random = seeded;
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 300));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawDraw);

// One spin: GetSoloGameResult then GetWinScore (the table stores the counter, not the draw).
void BM_Spin(benchmark::State& state) {
  static const double draws_per_spin = DrawsPerSpin();
  ZeDiData02::Reset();
  host::SeededRandom seeded(5);
  host::RandomSource& random = seeded;
  for (auto _ : state) {
    ZeDiData02::GetSoloGameResult(random, 8);
    benchmark::DoNotOptimize(ZeDiData02::GetWinScore(kFlatOne));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["draws_per_spin"] = draws_per_spin;
}
BENCHMARK(BM_Spin);

// The store write the rules make on most spins (the train counter), on its own.
void BM_CounterStoreWrite(benchmark::State& state) {
  host::Prefs prefs;
  int32_t v = 0;
  for (auto _ : state) {
    prefs.SetInt("TrainLight_Cnt", ++v);
    benchmark::DoNotOptimize(prefs.Save());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CounterStoreWrite);

// Every exact figure zedi-math prints, by structure: both counter states, the long run, the
// flat stake's figures and the gamble streak, on one thread.
void BM_ExactByStructure(benchmark::State& state) {
  ZeDiData02::Reset();
  for (auto _ : state) {
    const auto odds = zedi::math::FoldedMachine().ForBets(kFlatOne);
    benchmark::DoNotOptimize(odds.steady.mean_win);
    benchmark::DoNotOptimize(zedi::math::GambleTable(12).size());
  }
}
BENCHMARK(BM_ExactByStructure)->Unit(benchmark::kMillisecond);

// A further stake once the folded walk is done: the dot products and the mixed long run.
void BM_ExactFurtherStake(benchmark::State& state) {
  ZeDiData02::Reset();
  const auto unit = zedi::math::FoldedMachine();
  zedi::math::Bets bets = {3, 0, 1, 7, 0, 2, 5, 1};
  for (auto _ : state) {
    bets[0] = bets[0] % 99 + 1;
    benchmark::DoNotOptimize(unit.ForBets(bets).steady.mean_win);
  }
}
BENCHMARK(BM_ExactFurtherStake)->Unit(benchmark::kMicrosecond);

void ThreadCounts(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int t = 1; t < cores; t *= 2) b->Arg(t);
  b->Arg(cores);
}

// The full walk (the slow cross-check), both counter states, on 1, 2, 4 ... threads.
void BM_FullWalk(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(zedi::math::FullWalkMachine(kFlatOne, threads).steady.mean_win);
  state.counters["load_average"] = LoadAverage();
}
BENCHMARK(BM_FullWalk)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

// The Monte Carlo of zedi-math on 1, 2, 4 ... threads up to the cores.
void BM_MonteCarlo(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  constexpr uint64_t kSpins = 16'000'000;
  for (auto _ : state) {
    const auto r = zedi::math::RunMonteCarlo({.bets = kFlatOne, .spins = kSpins, .threads = threads, .seed = 1});
    benchmark::DoNotOptimize(r.win.mean);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kSpins));
  state.counters["load_average"] = LoadAverage();
}
BENCHMARK(BM_MonteCarlo)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
