#include "tools/zedi_math/exact.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "rules/draw_enumerator.h"
#include "rules/folded_odds.h"

namespace zedi::math {

MachineOdds ExactMachine(const Bets& bets) { return FoldedMachine().ForBets(bets); }

SpinOdds FullWalkSpin(const Bets& bets, int32_t counter, int threads) {
  threads = std::clamp(threads, 1, kFullWalkBatches);
  std::vector<SpinOdds> parts(kFullWalkBatches);
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failure_lock;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      ZeDiData02::Reset();
      try {
        for (int batch; (batch = next.fetch_add(1, std::memory_order_relaxed)) < kFullWalkBatches;) {
          SpinWalk walk(bets, counter, kFullWalkBatches, batch);
          while (!walk.Step(UINT64_MAX)) {
          }
          parts[static_cast<size_t>(batch)] = walk.Result();
        }
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failure_lock);
        if (!failure) failure = std::current_exception();
        next.store(kFullWalkBatches);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  if (failure) std::rethrow_exception(failure);
  SpinOdds all;
  for (const SpinOdds& part : parts) all += part;
  return all;
}

MachineOdds FullWalkMachine(const Bets& bets, int threads) {
  MachineOdds m;
  m.bets = bets;
  for (int32_t b : bets) m.stake += b;
  m.running = FullWalkSpin(bets, kRunningCounter, threads);
  m.run_out = FullWalkSpin(bets, 0, threads);
  m.steady = SolveSteadyState(m.running, m.run_out);
  m.runs = m.running.paths + m.run_out.paths;
  return m;
}

std::array<Rational, ZeDiData02::kLamps> LampShares(int32_t type_a, int32_t type_b) {
  std::array<Rational, ZeDiData02::kLamps> shares{};
  DrawEnumerator draws;
  do {
    const int32_t lamp = ZeDiData02::get_LightNum(draws, type_a, type_b);
    shares[lamp] += Rational(1, static_cast<Rational::Int>(draws.Denominator()));
  } while (draws.NextPath());
  return shares;
}

std::vector<GambleStep> GambleTable(int streak) {
  std::vector<GambleStep> table;
  Rational value = 1;
  int32_t level = 0;
  for (int k = 1; k <= streak; ++k) {
    Rational win;
    DrawEnumerator draws;
    do {
      ZeDiData02::Reset();
      ZeDiData02::Compare_Lv = level;
      ZeDiData02::AllWinScore = 1000;
      ZeDiData02::GetSoloCompare(draws, 1);
      if (ZeDiData02::AllWinScore > 0) win += Rational(1, static_cast<Rational::Int>(draws.Denominator()));
    } while (draws.NextPath());
    value = value * win * Rational(2);
    table.push_back({k, win, value});
    if (level <= 9) ++level;  // the table raises the level after each win, up to 10
  }
  ZeDiData02::Reset();
  return table;
}

}  // namespace zedi::math
