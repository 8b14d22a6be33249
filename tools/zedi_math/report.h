#pragma once
// Puts the exact figures beside the Monte Carlo ones and prints them for people or machines.

#include <string>
#include <vector>

#include "nlohmann/json.hpp"
#include "tools/zedi_math/exact.h"
#include "tools/zedi_math/monte_carlo.h"

namespace zedi::math {

// One figure: exact while the counter runs, exact in the long run, and simulated.
struct FigureRow {
  std::string name;
  std::string running_exact;  // a fraction
  double running = 0;
  double steady = 0;          // what the simulation estimates
  Estimate simulated;
  double z = 0;               // (simulated - steady) / se
  bool agrees = true;         // within kMaxStandardErrors
};

constexpr double kMaxStandardErrors = 5;

std::vector<FigureRow> Compare(const MachineOdds& exact, const MonteCarloResult& mc);
bool AllAgree(const std::vector<FigureRow>& rows);

nlohmann::json ToJson(const MachineOdds& exact, const std::vector<GambleStep>& gamble,
                      const MonteCarloResult& mc, const std::vector<FigureRow>& rows, int threads, uint64_t seed);
std::string ToTable(const MachineOdds& exact, const std::vector<GambleStep>& gamble,
                    const MonteCarloResult& mc, const std::vector<FigureRow>& rows, int threads, uint64_t seed);

}  // namespace zedi::math
