#include "tools/zedi_math/exact.h"

#include <thread>

#include "rules/draw_enumerator.h"

namespace zedi::math {

SpinOdds ExactSpin(const Bets& bets, int32_t counter, int threads) {
  if (threads < 1) threads = 1;
  std::vector<SpinOdds> parts(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      ZeDiData02::Reset();
      SpinWalk walk(bets, counter, threads, t);
      while (!walk.Step(UINT64_MAX)) {
      }
      parts[static_cast<size_t>(t)] = walk.Result();
    });
  }
  for (std::thread& w : workers) w.join();
  SpinOdds all;
  for (const SpinOdds& part : parts) all += part;
  return all;
}

MachineOdds ExactMachine(const Bets& bets, int threads) {
  MachineOdds m;
  m.bets = bets;
  for (int32_t b : bets) m.stake += b;
  m.running = ExactSpin(bets, kRunningCounter, threads);
  m.run_out = ExactSpin(bets, 0, threads);
  m.steady = SolveSteadyState(m.running, m.run_out);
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
