#include "tools/zedi_math/exact.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "host/prefs.h"
#include "tools/zedi_math/draw_enumerator.h"

namespace zedi::math {
namespace {

// Integer counts of the paths that share one denominator.
struct Tally {
  uint64_t denominator = 0;
  uint64_t paths = 0;
  std::array<uint64_t, ZeDiData02::kLamps> stop{};
  uint64_t train = 0, bonus = 0, hit = 0, kept = 0, down = 0;
  std::array<uint64_t, kCounterValues> rearmed{};
  int64_t win = 0;
};

using Tallies = std::vector<Tally>;

Tally& TallyFor(Tallies& tallies, uint64_t denominator) {
  for (Tally& t : tallies)
    if (t.denominator == denominator) return t;
  tallies.push_back(Tally{.denominator = denominator});
  return tallies.back();
}

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "zedi-math: %s\n", why);
  std::exit(2);
}

void WalkSpins(const Bets& bets, int32_t counter, int stride, int offset, Tallies& out) {
  ZeDiData02::Reset();
  host::Prefs prefs;  // memory only; the rules write the counter on every change
  DrawEnumerator draws;
  draws.SplitFirstDraw(stride, offset);
  do {
    ZeDiData02::TrainLight_Cnt = counter;
    ZeDiData02::R_OnceMore = 0;
    ZeDiData02::GetSoloGameResult(draws, prefs, 1);
    ZeDiData02::GetWinScore(bets);
    if (draws.Empty()) return;
    Tally& t = TallyFor(out, draws.Denominator());
    ++t.paths;
    ++t.stop[ZeDiData02::R_LightNum];
    t.train += ZeDiData02::IsTrainLight;
    t.bonus += ZeDiData02::R_OnceMore > 0;
    t.hit += ZeDiData02::R_WinScore > 0;
    t.win += ZeDiData02::R_WinScore;
    const int32_t next = ZeDiData02::TrainLight_Cnt;
    if (ZeDiData02::IsTrainLight) {
      if (next < 0 || next >= kCounterValues) Fail("a train re-armed the counter outside the expected values");
      ++t.rearmed[next];
    } else if (next == counter) {
      ++t.kept;
    } else if (next == counter - 1) {
      ++t.down;
    } else {
      Fail("the counter moved in a way the chain does not model");
    }
  } while (draws.NextPath());
  if (draws.Failed()) Fail("the draw code is not a fixed function of its draws");
}

Rational Share(uint64_t count, uint64_t denominator) {
  return Rational(static_cast<Rational::Int>(count), static_cast<Rational::Int>(denominator));
}

SpinOdds ToOdds(const Tallies& tallies) {
  SpinOdds o;
  for (const Tally& t : tallies) {
    const uint64_t d = t.denominator;
    o.paths += t.paths;
    for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp) o.stop[lamp] += Share(t.stop[lamp], d);
    o.train += Share(t.train, d);
    o.bonus += Share(t.bonus, d);
    o.hit += Share(t.hit, d);
    o.mean_win += Rational(static_cast<Rational::Int>(t.win), static_cast<Rational::Int>(d));
    o.counter_kept += Share(t.kept, d);
    o.counter_down += Share(t.down, d);
    for (int v = 0; v < kCounterValues; ++v) o.rearmed[v] += Share(t.rearmed[v], d);
  }
  return o;
}

// Solves pi (P - I) = 0 with sum(pi) = 1 by Gaussian elimination with partial pivoting.
std::vector<long double> Stationary(const std::vector<std::vector<long double>>& p) {
  const size_t n = p.size();
  std::vector<std::vector<long double>> a(n, std::vector<long double>(n + 1, 0));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) a[i][j] = p[j][i] - (i == j ? 1 : 0);
  for (size_t j = 0; j <= n; ++j) a[n - 1][j] = 1;  // one balance equation is redundant
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    for (size_t r = 0; r < n; ++r) {
      if (r == col || a[r][col] == 0) continue;
      const long double f = a[r][col] / a[col][col];
      for (size_t j = col; j <= n; ++j) a[r][j] -= f * a[col][j];
    }
  }
  std::vector<long double> pi(n);
  for (size_t i = 0; i < n; ++i) pi[i] = a[i][n] / a[i][i];
  return pi;
}

}  // namespace

SpinOdds ExactSpin(const Bets& bets, int32_t counter, int threads) {
  if (threads < 1) threads = 1;
  std::vector<Tallies> parts(static_cast<size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] { WalkSpins(bets, counter, threads, t, parts[static_cast<size_t>(t)]); });
  for (std::thread& w : workers) w.join();
  Tallies all;
  for (const Tallies& part : parts) {
    for (const Tally& t : part) {
      Tally& sum = TallyFor(all, t.denominator);
      sum.paths += t.paths;
      for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp) sum.stop[lamp] += t.stop[lamp];
      sum.train += t.train;
      sum.bonus += t.bonus;
      sum.hit += t.hit;
      sum.kept += t.kept;
      sum.down += t.down;
      for (int v = 0; v < kCounterValues; ++v) sum.rearmed[v] += t.rearmed[v];
      sum.win += t.win;
    }
  }
  return ToOdds(all);
}

SteadyOdds SolveSteadyState(const SpinOdds& running, const SpinOdds& run_out) {
  // States are counter values 0 .. highest re-arm value; every value above 0 behaves alike.
  int top = 1;
  for (int v = 0; v < kCounterValues; ++v)
    if (running.rearmed[v].num() != 0 || run_out.rearmed[v].num() != 0) top = std::max(top, v);
  const size_t n = static_cast<size_t>(top) + 1;
  std::vector<std::vector<long double>> p(n, std::vector<long double>(n, 0));
  for (size_t c = 0; c < n; ++c) {
    const SpinOdds& from = c == 0 ? run_out : running;
    p[c][c] += from.counter_kept.ToLongDouble();
    if (c > 0) p[c][c - 1] += from.counter_down.ToLongDouble();
    for (size_t v = 0; v < n; ++v) p[c][v] += from.rearmed[v].ToLongDouble();
  }
  const std::vector<long double> pi = Stationary(p);

  SteadyOdds s;
  for (size_t j = 0; j < n; ++j) {
    long double flow = 0;
    for (size_t i = 0; i < n; ++i) flow += pi[i] * p[i][j];
    s.residual = std::max(s.residual, static_cast<double>(std::fabs(flow - pi[j])));
  }
  const long double z = pi[0], r = 1 - pi[0];
  s.run_out_share = static_cast<double>(z);
  auto mix = [&](const Rational& a, const Rational& b) {
    return static_cast<double>(r * a.ToLongDouble() + z * b.ToLongDouble());
  };
  for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp) s.stop[lamp] = mix(running.stop[lamp], run_out.stop[lamp]);
  s.train = mix(running.train, run_out.train);
  s.bonus = mix(running.bonus, run_out.bonus);
  s.hit = mix(running.hit, run_out.hit);
  s.mean_win = mix(running.mean_win, run_out.mean_win);
  return s;
}

MachineOdds ExactMachine(const Bets& bets, int threads) {
  MachineOdds m;
  m.bets = bets;
  for (int32_t b : bets) m.stake += b;
  m.running = ExactSpin(bets, 1 << 20, threads);  // far from 0, so "one lower" is unambiguous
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
