/*
 * Works out exact odds as sums of fractions, in two ways. The quick way hands the bets to the
 * folded machine; the full walk cuts each counter state into batches, lets worker threads walk
 * them, then adds the parts and solves the long run from the two states. The lamp shares and the
 * gamble table run the rules once for each path of a DrawEnumerator and add that path's
 * probability. The rules keep their state in thread-local statics, so workers and gamble paths
 * reset it before they use it.
 */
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

namespace {

// The full walks of the given counter states, their batches taken by the threads from one
// shared counter; each state's parts added in batch order.
std::vector<SpinOdds> FullWalks(const Bets& bets, const std::vector<int32_t>& counters, int threads) {
  // Tasks number the batches of all states in one row. With two counters there are 600: task 299
  // is batch 299 of the first, task 300 is batch 0 of the second.
  const int tasks = kFullWalkBatches * static_cast<int>(counters.size());
  // The upper bound must be at least 1, so counters may not be empty.
  threads = std::clamp(threads, 1, tasks);
  std::vector<SpinOdds> parts(static_cast<size_t>(tasks));
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failure_lock;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      ZeDiData02::Reset();
      try {
        for (int task; (task = next.fetch_add(1, std::memory_order_relaxed)) < tasks;) {
          SpinWalk walk(bets, counters[static_cast<size_t>(task / kFullWalkBatches)], kFullWalkBatches,
                        task % kFullWalkBatches);
          while (!walk.Step(UINT64_MAX)) {
          }
          // No lock is needed, as each task number is handed out once and so each element has one
          // writer.
          parts[static_cast<size_t>(task)] = walk.Result();
        }
      } catch (...) {
        // An exception that left the thread function would end the program, so the first one is
        // kept for the caller.
        const std::lock_guard<std::mutex> hold(failure_lock);
        if (!failure) failure = std::current_exception();
        // The other workers finish the batch in hand, then draw a number past the end and stop.
        next.store(tasks);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  if (failure) std::rethrow_exception(failure);
  std::vector<SpinOdds> all(counters.size());
  for (int task = 0; task < tasks; ++task) all[static_cast<size_t>(task / kFullWalkBatches)] += parts[static_cast<size_t>(task)];
  return all;
}

}  // namespace

SpinOdds FullWalkSpin(const Bets& bets, int32_t counter, int threads) {
  return FullWalks(bets, {counter}, threads).front();
}

MachineOdds FullWalkMachine(const Bets& bets, int threads) {
  MachineOdds m;
  m.bets = bets;
  for (int32_t b : bets) m.stake += b;
  // The order of the two counters fixes which walk is running and which is run out below.
  const std::vector<SpinOdds> walks = FullWalks(bets, {kRunningCounter, 0}, threads);
  m.running = walks[0];
  m.run_out = walks[1];
  m.steady = SolveSteadyState(m.running, m.run_out);
  m.runs = m.running.paths + m.run_out.paths;
  return m;
}

std::array<Rational, ZeDiData02::kLamps> LampShares(int32_t type_a, int32_t type_b) {
  std::array<Rational, ZeDiData02::kLamps> shares{};
  DrawEnumerator draws;
  do {
    // The enumerator stands in for the random source, and its denominator is read only after the
    // lamp's draws are made.
    const int32_t lamp = ZeDiData02::get_LightNum(draws, type_a, type_b);
    shares[lamp] += Rational(1, static_cast<Rational::Int>(draws.Denominator()));
  } while (draws.NextPath());
  return shares;
}

// The stop value is the product of 2 * win chance over the gambles so far: chances of 1/2 and 2/5
// would give 1, then 4/5.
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
      // Just a positive meter to gamble with: only whether any of it is left afterwards counts.
      ZeDiData02::AllWinScore = 1000;
      ZeDiData02::GetSoloCompare(draws, 1);
      if (ZeDiData02::AllWinScore > 0) win += Rational(1, static_cast<Rational::Int>(draws.Denominator()));
    } while (draws.NextPath());
    value = value * win * Rational(2);
    table.push_back({k, win, value});
    // Gamble 1 is played at level 0 and gamble 11 at level 10, where the later ones stay.
    if (level <= 9) ++level;  // the table raises the level after each win, up to 10
  }
  ZeDiData02::Reset();
  return table;
}

}  // namespace zedi::math
