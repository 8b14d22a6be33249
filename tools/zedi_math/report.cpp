/*
 * Turns the exact odds and the simulated estimates into rows, judges each row, and prints them as
 * JSON or as a text table. Compare must run first: both printers take its rows as they are and
 * derive the overall verdict from them through AllAgree. The simulation is judged against the
 * long-run figure, while the fraction shown beside it belongs to the running counter alone.
 */
#include "tools/zedi_math/report.h"

#include <cmath>

#include <fmt/format.h>

namespace zedi::math {
namespace {

// `scale` divides every figure of the row (the stake, for the return), the exact one too.
FigureRow Row(std::string name, const Rational& running, double steady, const Estimate& sim, int32_t scale = 1) {
  FigureRow r;
  r.name = std::move(name);
  // Divides as a fraction, before any rounding, so the printed text stays exact.
  const Rational exact = scale == 1 ? running : running / Rational(scale);
  r.running_exact = exact.ToString();
  r.running = exact.ToDouble();
  r.steady = steady / scale;
  // The error is scaled together with the mean, so z comes out the same with or without the scale.
  r.simulated = {sim.mean / scale, sim.se / scale};
  // Measured from the long run, not from the running counter, because the simulated spins include
  // those drawn with the counter run out.
  const double diff = r.simulated.mean - r.steady;
  if (r.simulated.se > 0) {
    r.z = diff / r.simulated.se;
    // With a long-run figure of 0.25 and a simulated 0.26, an error of 0.004 gives z = 2.5 and
    // agrees; an error of 0.001 gives z = 10 and does not.
    r.agrees = std::fabs(r.z) <= kMaxStandardErrors;
  } else {
    // No spread at all: only an exact match agrees (a tolerance for the long-double steps).
    r.z = 0;
    // The tolerance is absolute for figures up to 1 and relative above that. A lamp that can never
    // be hit and never was has a difference of 0 and agrees.
    r.agrees = std::fabs(diff) <= 1e-12 * std::max(1.0, std::fabs(r.steady));
  }
  return r;
}

}  // namespace

// The order of the rows here is their order in both reports.
std::vector<FigureRow> Compare(const MachineOdds& e, const MonteCarloResult& mc) {
  std::vector<FigureRow> rows;
  for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp)
    rows.push_back(Row(fmt::format("stop lamp {:2}", lamp), e.running.stop[lamp], e.steady.stop[lamp], mc.stop[lamp]));
  rows.push_back(Row("train", e.running.train, e.steady.train, mc.train));
  rows.push_back(Row("bonus lamp", e.running.bonus, e.steady.bonus, mc.bonus));
  rows.push_back(Row("hit frequency", e.running.hit, e.steady.hit, mc.hit));
  // The only row with a scale: a mean win of 7.6 points on a stake of 8 becomes a return of 0.95.
  // The stake must not be 0.
  rows.push_back(Row("return", e.running.mean_win, e.steady.mean_win, mc.win, e.stake));
  return rows;
}

// One row out of bounds is enough to fail the whole report; an empty list agrees.
bool AllAgree(const std::vector<FigureRow>& rows) {
  for (const FigureRow& r : rows)
    if (!r.agrees) return false;
  return true;
}

// Exact figures go out as strings, since a JSON number read back as a double would lose the
// fraction. Rounded values stand beside them for readers that only need a number.
nlohmann::json ToJson(const MachineOdds& e, const std::vector<GambleStep>& gamble, const MonteCarloResult& mc,
                      const std::vector<FigureRow>& rows, int threads, uint64_t seed) {
  nlohmann::json j;
  j["bets"] = e.bets;
  j["stake"] = e.stake;
  // By structure, a path is a class of draw sequences and the runs of the rules are counted apart.
  // In a full walk each path is one run, so both entries show the same sum.
  j["exact"] = {
      {"method", e.by_structure ? "structure" : "full walk"},
      {"paths_walked", e.running.paths + e.run_out.paths},
      {"rule_runs", e.by_structure ? e.runs : e.running.paths + e.run_out.paths},
      {"run_out_share", e.steady.run_out_share},
      {"steady_state_residual", e.steady.residual},
      {"return_running", e.ReturnRunning().ToString()},
      {"return_steady", e.ReturnSteady()},
      {"train_run_out", e.run_out.train.ToString()},
  };
  // Made an array explicitly, so that it prints as [] rather than null when there are no rows.
  nlohmann::json figures = nlohmann::json::array();
  for (const FigureRow& r : rows) {
    figures.push_back({{"name", r.name},
                       {"running_exact", r.running_exact},
                       {"running", r.running},
                       {"steady", r.steady},
                       {"simulated", r.simulated.mean},
                       {"standard_error", r.simulated.se},
                       {"z", r.z},
                       {"agrees", r.agrees}});
  }
  j["figures"] = figures;
  nlohmann::json g = nlohmann::json::array();
  for (const GambleStep& s : gamble)
    g.push_back({{"k", s.k},
                 {"win_chance", s.win_chance.ToString()},
                 {"win_chance_value", s.win_chance.ToDouble()},
                 {"stop_value", s.stop_value.ToString()},
                 {"stop_value_value", s.stop_value.ToDouble()}});
  j["gamble"] = g;
  // The thread count and the seed come from the caller, because the result does not carry them.
  j["monte_carlo"] = {{"spins", mc.spins}, {"threads", threads}, {"seed", seed}, {"batches", mc.batches}};
  j["agrees"] = AllAgree(rows);
  return j;
}

std::string ToTable(const MachineOdds& e, const std::vector<GambleStep>& gamble, const MonteCarloResult& mc,
                    const std::vector<FigureRow>& rows, int threads, uint64_t seed) {
  std::string out;
  // The two methods count different things, so each gets its own wording: classes and rule runs
  // here, whole draw sequences below.
  if (e.by_structure) {
    out += fmt::format("bets {} (stake {}), exact by structure: {} classes of draw sequences, {} runs of the rules\n",
                       nlohmann::json(e.bets).dump(), e.stake, e.running.paths + e.run_out.paths, e.runs);
  } else {
    out += fmt::format("bets {} (stake {}), {} draw sequences walked exactly\n", nlohmann::json(e.bets).dump(),
                       e.stake, e.running.paths + e.run_out.paths);
  }
  out += fmt::format("long run: {:.6f} of spins are drawn with the train counter run out "
                     "(chain solved in long double, residual {:.1e})\n",
                     e.steady.run_out_share, e.steady.residual);
  out += fmt::format("Monte Carlo: {} spins on {} threads, seed {}, {} batches\n\n", mc.spins, threads, seed,
                     mc.batches);
  // The widths must match those of the row format below. The empty heading stands over the running
  // figure in decimals, next to its fraction.
  out += fmt::format("{:<14} {:>26} {:>11} {:>11} {:>11} {:>10} {:>7}\n", "figure", "counter running (exact)", "",
                     "long run", "simulated", "std err", "z");
  for (const FigureRow& r : rows) {
    // A fraction of more than 26 characters would push the columns out of line, so it is left
    // blank and only its decimal value is shown. The full text is still in the JSON report.
    out += fmt::format("{:<14} {:>26} {:>11.7f} {:>11.7f} {:>11.7f} {:>10.2e} {:>7.2f}{}\n", r.name,
                       r.running_exact.size() <= 26 ? r.running_exact : "", r.running, r.steady, r.simulated.mean,
                       r.simulated.se, r.z, r.agrees ? "" : "  <-- differs");
  }
  out += fmt::format("\nThe return is the spin's expected win over its stake; the bonus round's points are not in it.\n");
  out += fmt::format("With the counter run out a train lights on {} of spins.\n\n", e.run_out.train.ToString());
  out += fmt::format("Big/Small streak (calling Big; the odds depend only on the streak)\n");
  out += fmt::format("{:>3} {:>14} {:>24}\n", "k", "win k-th", "stop after k wins (x win)");
  // The win chance appears twice, as a fraction and in decimals, which together fill the 14
  // columns of its heading.
  for (const GambleStep& s : gamble)
    out += fmt::format("{:>3} {:>8} {:>5.2f} {:>24.6f}\n", s.k, s.win_chance.ToString(), s.win_chance.ToDouble(),
                       s.stop_value.ToDouble());
  out += fmt::format("\n{}\n", AllAgree(rows) ? "all figures agree within 5 standard errors"
                                               : "SOME FIGURES DIFFER by more than 5 standard errors");
  return out;
}

}  // namespace zedi::math
