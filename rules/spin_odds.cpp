/*
 * Turns complete runs of the rules into exact one-spin chances, then into long-run figures. A
 * SpinWalk replays GetSoloGameResult and GetWinScore once per draw sequence and counts the
 * outcomes in integers grouped by path denominator; Result converts those counts to fractions. Two
 * finished walks, one with the counter running and one with it run out, feed the counter chain,
 * whose share of run-out spins weights the two sets of figures. The rules write static machine
 * fields, so Step saves and restores them around each slice.
 */
#include "rules/spin_odds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rules/spin_fields.h"

namespace zedi::math {
namespace {

[[noreturn]] void Fail(const char* why) { throw OddsCheckFailed(why); }

Rational Share(uint64_t count, uint64_t denominator) {
  return Rational(static_cast<Rational::Int>(count), static_cast<Rational::Int>(denominator));
}

// Solves pi (P - I) = 0 with sum(pi) = 1 by Gaussian elimination with partial pivoting.
std::vector<long double> Stationary(const std::vector<std::vector<long double>>& p) {
  const size_t n = p.size();
  std::vector<std::vector<long double>> a(n, std::vector<long double>(n + 1, 0));
  // Row i is the balance of state i, the inflow from every j minus what it holds, hence the
  // transposed p[j][i].
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) a[i][j] = p[j][i] - (i == j ? 1 : 0);
  for (size_t j = 0; j <= n; ++j) a[n - 1][j] = 1;  // one balance equation is redundant
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    // Clearing the column above the pivot as well as below leaves a diagonal matrix, so the last
    // loop needs one division per unknown and no back substitution.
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

// Integer counts of the paths that share one denominator.
struct SpinWalk::Tally {
  // Branches of the draw code make different numbers of draws, so paths differ in weight; counts
  // are added up only among paths of equal weight.
  uint64_t denominator = 0;
  uint64_t paths = 0;
  std::array<uint64_t, ZeDiData02::kLamps> stop{};
  uint64_t train = 0, bonus = 0, hit = 0, kept = 0, down = 0;
  std::array<uint64_t, kCounterValues> rearmed{};
  int64_t win = 0;
};

// Plain sums without averaging, so the operands must cover different paths from the same counter
// state.
SpinOdds& SpinOdds::operator+=(const SpinOdds& o) {
  for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp) stop[lamp] += o.stop[lamp];
  train += o.train;
  bonus += o.bonus;
  hit += o.hit;
  mean_win += o.mean_win;
  counter_kept += o.counter_kept;
  counter_down += o.counter_down;
  for (int v = 0; v < kCounterValues; ++v) rearmed[v] += o.rearmed[v];
  paths += o.paths;
  return *this;
}

SpinWalk::SpinWalk(const Bets& bets, int32_t counter, int stride, int offset)
    : bets_(bets), counter_(counter) {
  draws_.SplitFirstDraw(stride, offset);
}

// Defined here because destroying the vector of Tally needs the complete type, which the header
// only declares.
SpinWalk::~SpinWalk() = default;

SpinWalk::Tally& SpinWalk::TallyFor(uint64_t denominator) {
  for (Tally& t : tallies_)
    if (t.denominator == denominator) return t;
  tallies_.push_back(Tally{.denominator = denominator});
  // A later push_back can move the elements, so this reference must not be kept beyond the current
  // path.
  return tallies_.back();
}

void SpinWalk::WalkOne() {
  using Z = ZeDiData02;
  // Each path must start from the same state, and the previous one may have lowered or re-armed
  // the counter.
  Z::TrainLight_Cnt = counter_;
  Z::R_OnceMore = 0;
  Z::Ma_Credit = 1;  // the live credit must not refuse the walk's spin
  if (!Z::GetSoloGameResult(draws_, 1)) Fail("a spin was refused");
  Z::GetWinScore(bets_);
  if (draws_.Empty()) {
    done_ = true;
    return;
  }
  if (Z::R_LightNum < 0 || Z::R_LightNum >= Z::kLamps) Fail("a spin stopped outside the ring");
  Tally& t = TallyFor(draws_.Denominator());
  ++t.paths;
  ++t.stop[Z::R_LightNum];
  t.train += Z::IsTrainLight;
  t.bonus += Z::R_OnceMore > 0;
  t.hit += Z::R_WinScore > 0;
  t.win += Z::R_WinScore;
  // Each path must end in a re-arm, an unchanged counter or one lower, because the chances in a
  // row of the chain have to add up to 1.
  const int32_t next = Z::TrainLight_Cnt;
  if (Z::IsTrainLight) {
    if (next < 0 || next >= kCounterValues) Fail("a train re-armed the counter outside the expected values");
    ++t.rearmed[next];
  } else if (next == counter_) {
    ++t.kept;
  } else if (next == counter_ - 1) {
    ++t.down;
  } else {
    Fail("the counter moved in a way the chain does not model");
  }
  if (!draws_.NextPath()) {
    if (draws_.Failed()) Fail("the draw code is not a fixed function of its draws");
    done_ = true;
  }
}

bool SpinWalk::Step(uint64_t max_paths) {
  if (done_) return true;
  const SpinFields live = SpinFields::Save();
  try {
    for (uint64_t i = 0; i < max_paths && !done_; ++i) WalkOne();
  } catch (...) {
    // A failed check leaves the fields as they stood mid-path, so they are put back before the
    // error travels on.
    live.Restore();
    throw;
  }
  live.Restore();
  return done_;
}

double SpinWalk::Progress() const { return done_ ? 1.0 : draws_.FirstDrawProgress(); }

SpinOdds SpinWalk::Result() const {
  SpinOdds o;
  for (const Tally& t : tallies_) {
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

SteadyOdds SolveSteadyState(const SpinOdds& running, const SpinOdds& run_out) {
  const CounterChain chain = SolveCounterChain(running, run_out);
  return MixSteadyState(running, run_out, chain.run_out_share, chain.residual);
}

CounterChain SolveCounterChain(const SpinOdds& running, const SpinOdds& run_out) {
  // States are counter values 0 .. highest re-arm value; every value above 0 behaves alike.
  int top = 1;
  for (int v = 0; v < kCounterValues; ++v)
    if (running.rearmed[v].num() != 0 || run_out.rearmed[v].num() != 0) top = std::max(top, v);
  const size_t n = static_cast<size_t>(top) + 1;
  std::vector<std::vector<long double>> p(n, std::vector<long double>(n, 0));
  // Row c holds the moves out of counter value c. With a top value of 59 there are 60 rows, and
  // row 0 alone comes from the run-out walk.
  for (size_t c = 0; c < n; ++c) {
    const SpinOdds& from = c == 0 ? run_out : running;
    p[c][c] += from.counter_kept.ToLongDouble();
    if (c > 0) p[c][c - 1] += from.counter_down.ToLongDouble();
    for (size_t v = 0; v < n; ++v) p[c][v] += from.rearmed[v].ToLongDouble();
  }
  const std::vector<long double> pi = Stationary(p);

  double residual = 0;
  for (size_t j = 0; j < n; ++j) {
    long double flow = 0;
    // Uses the original p, so the balance equation that Stationary replaced is tested too.
    for (size_t i = 0; i < n; ++i) flow += pi[i] * p[i][j];
    residual = std::max(residual, static_cast<double>(std::fabs(flow - pi[j])));
  }
  return {pi[0], residual};
}

SteadyOdds MixSteadyState(const SpinOdds& running, const SpinOdds& run_out, long double run_out_share,
                          double residual) {
  SteadyOdds s;
  s.residual = residual;
  s.run_out_share = static_cast<double>(run_out_share);
  // With a run-out share of 0.25, chances of 0.1 running and 0.5 run out mix to 0.075 + 0.125 =
  // 0.2.
  const long double z = run_out_share, r = 1 - z;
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

}  // namespace zedi::math
