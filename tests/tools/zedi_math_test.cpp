#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <thread>
#include <vector>

#include "rules/draw_enumerator.h"
#include "rules/folded_odds.h"
#include "tools/zedi_math/exact.h"
#include "tools/zedi_math/monte_carlo.h"
#include "tools/zedi_math/report.h"

namespace zedi::math {
void PrintTo(const Rational& r, std::ostream* os) { *os << r.ToString(); }
}  // namespace zedi::math

namespace {

using zedi::math::Bets;
using zedi::math::Rational;

constexpr Bets kFlatOne = {1, 1, 1, 1, 1, 1, 1, 1};

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

const zedi::math::MachineOdds& FlatOdds() {
  static const zedi::math::MachineOdds odds = zedi::math::ExactMachine(kFlatOne);
  return odds;
}

Rational Sum(const std::array<Rational, ZeDiData02::kLamps>& shares) {
  Rational total;
  for (const Rational& s : shares) total += s;
  return total;
}

TEST(DrawEnumeratorTest, WalksEveryBranchOnceWithWeightsSummingToOne) {
  // Draws a coin; on heads also a die of three. Paths: (0), (1,0), (1,1), (1,2).
  auto code = [](host::RandomSource& r) { return r.Range(0, 2) == 1 ? 10 + r.Range(0, 3) : 0; };
  for (int stride : {1, 2, 5}) {
    std::vector<int> results;
    Rational weight;
    for (int offset = 0; offset < stride; ++offset) {
      zedi::math::DrawEnumerator e;
      e.SplitFirstDraw(stride, offset);
      do {
        const int v = code(e);
        if (e.Empty()) break;
        results.push_back(v);
        weight += Rational(1, static_cast<Rational::Int>(e.Denominator()));
      } while (e.NextPath());
      EXPECT_FALSE(e.Failed());
    }
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<int>{0, 10, 11, 12})) << "stride " << stride;
    EXPECT_EQ(weight, Rational(1)) << "stride " << stride;
  }
}

TEST(ExactOddsTest, LampScanSharesAreTheStretchesOfStartLamps) {
  const auto two_zero = zedi::math::LampShares(2, 0);
  EXPECT_EQ(two_zero[2], Rational(1, 8));
  EXPECT_EQ(two_zero[23], Rational(7, 8));
  const auto three_three = zedi::math::LampShares(3, 3);
  EXPECT_EQ(three_three[3], Rational(1, 2));
  EXPECT_EQ(three_three[15], Rational(1, 2));
  const auto one_zero = zedi::math::LampShares(1, 0);
  EXPECT_EQ(one_zero[8], Rational(1, 2));
  EXPECT_EQ(one_zero[14], Rational(1, 4));
  EXPECT_EQ(one_zero[20], Rational(1, 4));
  EXPECT_EQ(zedi::math::LampShares(8, 0)[2], Rational(1)) << "no match falls back to lamp 2";
  for (int a = 1; a <= 10; ++a)
    for (int b = 0; b <= 10; ++b) EXPECT_EQ(Sum(zedi::math::LampShares(a, b)), Rational(1));
}

TEST(ExactOddsTest, SpinFiguresMatchHandCounts) {
  const auto& m = FlatOdds();
  EXPECT_EQ(Sum(m.running.stop), Rational(1));
  EXPECT_EQ(Sum(m.run_out.stop), Rational(1));
  // Lamp 0 is the request (8, 8) on first draws 0..15; no train has its head there.
  EXPECT_EQ(m.running.stop[0], Rational(16, 300));
  EXPECT_EQ(m.running.train, Rational(20, 300));
  EXPECT_EQ(m.run_out.train, Rational(270, 300));
  // Bonus: first draw >= 50, then b < 10, or a direct lamp 1..22 that is 6 or 18.
  EXPECT_EQ(m.running.bonus, Rational(250, 300) * (Rational(10, 100) + Rational(25, 100) * Rational(2, 22)));
  EXPECT_EQ(m.running.counter_down, Rational(250, 300));
  EXPECT_EQ(m.running.counter_kept, Rational(30, 300));
  EXPECT_EQ(m.run_out.counter_kept, Rational(30, 300));
  for (int v = 25; v < 60; ++v) EXPECT_EQ(m.running.rearmed[v], Rational(20, 300) * Rational(1, 35)) << v;
  EXPECT_EQ(m.running.rearmed[24].num(), 0);
  // The long run sits between the two states, and the chain is solved to rounding.
  EXPECT_GT(m.steady.run_out_share, 0);
  EXPECT_LT(m.steady.run_out_share, 0.05);
  EXPECT_LT(m.steady.residual, 1e-15);
  EXPECT_NEAR(m.steady.train,
              (1 - m.steady.run_out_share) * (1.0 / 15) + m.steady.run_out_share * 0.9, 1e-15);
}

TEST(ExactOddsTest, ReturnFollowsTheBets) {
  // Only slot 8 staked: lamp 0 pays 100 per point; lamp 0 stops a spin on first draws 0..15
  // and is the third lamp of every train headed on lamp 2.
  const Bets eights = {0, 0, 0, 0, 0, 0, 0, 5};
  const auto m = zedi::math::ExactMachine(eights);
  const Rational head_on_two = zedi::math::LampShares(2, 0)[2] * Rational(1, 6) + Rational(3, 6);  // t = 2, or t = 3, 5, 6 (no lamp: 2)
  EXPECT_EQ(m.running.mean_win, (Rational(16, 300) + Rational(20, 300) * head_on_two) * Rational(500));
}

void ExpectSameSpin(const zedi::math::SpinOdds& folded, const zedi::math::SpinOdds& full, const char* state) {
  for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp)
    EXPECT_EQ(folded.stop[lamp], full.stop[lamp]) << state << " lamp " << lamp;
  EXPECT_EQ(folded.train, full.train) << state;
  EXPECT_EQ(folded.bonus, full.bonus) << state;
  EXPECT_EQ(folded.hit, full.hit) << state;
  EXPECT_EQ(folded.mean_win, full.mean_win) << state;
  EXPECT_EQ(folded.counter_kept, full.counter_kept) << state;
  EXPECT_EQ(folded.counter_down, full.counter_down) << state;
  for (int v = 0; v < zedi::math::kCounterValues; ++v)
    EXPECT_EQ(folded.rearmed[v], full.rearmed[v]) << state << " re-armed " << v;
}

TEST(ExactOddsTest, ByStructureGivesTheFullWalksFractionsForEveryStake) {
  // One folded walk serves every stake; the full walk is redone per stake. The second stake
  // leaves slots empty, so the hit rate must come from the slots that pay, not the total.
  const zedi::math::UnitMachineOdds unit = zedi::math::FoldedMachine();
  for (const Bets& bets : {kFlatOne, Bets{3, 0, 1, 0, 0, 2, 0, 9}}) {
    const zedi::math::MachineOdds folded = unit.ForBets(bets);
    const zedi::math::MachineOdds full = zedi::math::FullWalkMachine(bets, Cores());
    ExpectSameSpin(folded.running, full.running, "running");
    ExpectSameSpin(folded.run_out, full.run_out, "run out");
    EXPECT_EQ(folded.steady.run_out_share, full.steady.run_out_share);
    EXPECT_EQ(folded.ReturnSteady(), full.ReturnSteady());
    EXPECT_LT(folded.runs * 100, full.runs) << "the folded walk runs the rules far less often";
  }
}

TEST(ExactOddsTest, AFailedCheckThrowsAndLeavesTheLiveSpinAlone) {
  ZeDiData02::Reset();
  ZeDiData02::R_LightNum = 7;
  ZeDiData02::TrainLight_Cnt = 33;
  ZeDiData02::Ma_Credit = 0;
  const auto rate1 = ZeDiData02::Rate1;
  ZeDiData02::Rate1 = {5, -7, 10};  // a pay below nothing breaks the model of the hit rate
  EXPECT_THROW(zedi::math::FoldedMachine(), zedi::math::OddsCheckFailed);
  ZeDiData02::Rate1 = rate1;
  EXPECT_EQ(ZeDiData02::R_LightNum, 7);
  EXPECT_EQ(ZeDiData02::TrainLight_Cnt, 33);
  EXPECT_EQ(ZeDiData02::Ma_Credit, 0);
  // A broke player's credit does not refuse the walk's spins.
  EXPECT_EQ(zedi::math::ExactMachine(kFlatOne).ReturnSteady(), FlatOdds().ReturnSteady());
  ZeDiData02::Reset();
}

TEST(ExactOddsTest, GambleTableFollowsTheStreak) {
  const auto table = zedi::math::GambleTable(12);
  ASSERT_EQ(table.size(), 12u);
  const std::vector<Rational> chance = {Rational(55, 100), Rational(40, 100), Rational(30, 100), Rational(45, 100)};
  for (size_t k = 0; k < chance.size(); ++k) EXPECT_EQ(table[k].win_chance, chance[k]) << "gamble " << k + 1;
  EXPECT_EQ(table[10].win_chance, Rational(1, 10));
  EXPECT_EQ(table[11].win_chance, Rational(1, 10)) << "the odds stay at the last entry";
  EXPECT_EQ(table[0].stop_value, Rational(11, 10));
  EXPECT_EQ(table[1].stop_value, Rational(11, 10) * Rational(8, 10));
}

TEST(MonteCarloTest, SmallSeededRunAgreesWithTheExactFiguresAndRepeats) {
  const auto& m = FlatOdds();
  zedi::math::MonteCarloOptions o{.bets = kFlatOne, .spins = 300000, .threads = 3, .seed = 11};
  const auto first = zedi::math::RunMonteCarlo(o);
  const auto rows = zedi::math::Compare(m, first);
  for (const auto& r : rows) EXPECT_TRUE(r.agrees) << r.name << " z = " << r.z;
  EXPECT_EQ(first.batches, 64);

  // Batches are taken by whichever thread is free, yet each is seeded by its index.
  for (int threads : {3, 1, 7}) {
    o.threads = threads;
    const auto again = zedi::math::RunMonteCarlo(o);
    EXPECT_EQ(again.win.mean, first.win.mean) << threads << " threads";
    EXPECT_EQ(again.win.se, first.win.se) << threads << " threads";
    EXPECT_EQ(again.stop[2].mean, first.stop[2].mean) << threads << " threads";
  }
  o.seed = 12;
  EXPECT_NE(zedi::math::RunMonteCarlo(o).win.mean, first.win.mean) << "another seed, other streams";
}

TEST(MonteCarloTest, AFigureOffTheExactOneIsReported) {
  zedi::math::MachineOdds wrong = FlatOdds();
  wrong.steady.stop[2] += 0.01;  // about 30 standard errors at this size
  const auto mc = zedi::math::RunMonteCarlo({.bets = kFlatOne, .spins = 200000, .threads = 2, .seed = 3});
  const auto rows = zedi::math::Compare(wrong, mc);
  EXPECT_FALSE(zedi::math::AllAgree(rows));
  EXPECT_FALSE(rows[2].agrees);
  EXPECT_TRUE(rows[3].agrees);
}

}  // namespace
