// zedi-math: the machine's exact odds and return, beside a Monte Carlo run of the real rules.
// Exit code 0 when every simulated figure is within 5 standard errors of the exact one,
// 1 when one is not, 2 on bad options.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/numbers.h"
#include "tools/zedi_math/exact.h"
#include "tools/zedi_math/monte_carlo.h"
#include "tools/zedi_math/report.h"

namespace {

using namespace zedi::math;

// Long enough to pass the top gamble level: the 11th and 12th gambles are both played at level 10.
constexpr int kGambleStreak = 12;
constexpr uint64_t kProgressFrom = 2'000'000;  // shorter runs finish before a bar helps

// The carriage return redraws the bar over itself, and stderr keeps it out of the report on
// stdout. A total of 0 counts as finished.
void DrawProgress(uint64_t done, uint64_t total) {
  constexpr int kWidth = 40;
  const double f = total ? static_cast<double>(done) / static_cast<double>(total) : 1;
  // Half done gives 20 marks and 20 dots. The fraction must not pass 1, or the count of dots would
  // go negative and turn into a huge size.
  const int filled = static_cast<int>(f * kWidth);
  std::fprintf(stderr, "\r[%s%s] %5.1f%%", std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), f * 100);
  std::fflush(stderr);
}

// Takes the options by value so that it can point progress at its own counter. That counter
// outlives the run, because the function returns only once the run has ended.
MonteCarloResult RunWithProgress(MonteCarloOptions options) {
  const bool show = options.spins >= kProgressFrom && ::isatty(STDERR_FILENO);
  std::atomic<uint64_t> done{0};
  options.progress = &done;
  auto run = std::async(std::launch::async, [options] { return RunMonteCarlo(options); });
  // The wait doubles as the redraw timer, five times a second; without a bar it simply waits.
  while (run.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready)
    if (show) DrawProgress(done.load(std::memory_order_relaxed), options.spins);
  if (show) {
    // The last poll may have come before the final spins were reported, so the bar is drawn full
    // once more.
    DrawProgress(options.spins, options.spins);
    std::fprintf(stderr, "\n");
  }
  // Also rethrows here whatever the run threw on its own thread.
  return run.get();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"zedi-math: exact odds and return of the light-ring machine, checked by a Monte Carlo run"};
  std::vector<int> bets(ZeDiData02::kSlots, 1);
  uint64_t spins = 10'000'000;
  // hardware_concurrency may return 0 when the count is unknown.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  uint64_t seed = 1;
  bool json = false;
  bool full_walk = false;
  app.add_option("--bet", bets, "the eight slot bets, 0 to 99 each: b1,...,b8")
      ->delimiter(',')
      ->expected(ZeDiData02::kSlots)
      ->check(CLI::Range(0, 99));
  app.add_option("--spins", spins, "Monte Carlo spins")->check(CLI::Range(uint64_t{1}, uint64_t{1} << 40));
  app.add_option("--threads", threads, "threads for both computations")->check(CLI::Range(1, 1024));
  // Read strictly: CLI11 alone turns a seed past 2^64 - 1, or -1, into 2^64 - 1 silently.
  std::string seed_text;
  app.add_option("--seed", seed_text, "seed of the Monte Carlo streams")
      ->type_name("N")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            if (host::ParseWhole(v, 0, UINT64_MAX)) return "";
            return "takes a whole number from 0 to 18446744073709551615 (plain digits), not \"" + host::Clipped(v) + "\"";
          },
          "N"));
  app.add_flag("--json", json, "one JSON document instead of a table");
  app.add_flag("--full-walk", full_walk,
               "walk every draw sequence (slow, on --threads) instead of one value of each class of draws");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Prints the help or the error. Help gives 0; CLI11's own error codes all become 2, which
    // keeps 1 for figures that differ.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  // The validator has already accepted this text with the same bounds, so the result holds a
  // value. Without the option the seed stays 1.
  if (!seed_text.empty()) seed = *host::ParseWhole(seed_text, 0, UINT64_MAX);

  Bets b{};
  int stake = 0;
  // Copies the bet into the slot, then adds it to the stake.
  for (int i = 0; i < ZeDiData02::kSlots; ++i) stake += b[i] = bets[static_cast<size_t>(i)];
  // Eight zeros pass the range check of each bet, but the return divides by the stake.
  if (stake <= 0) {
    std::cerr << "zedi-math: the bets must stake at least 1 point\n";
    return 2;
  }

  MachineOdds exact;
  try {
    // Runs before the simulation, so a failed check ends the program without spending time on
    // spins.
    exact = full_walk ? FullWalkMachine(b, threads) : ExactMachine(b);
  } catch (const std::exception& e) {
    std::cerr << "zedi-math: the exact odds failed a check: " << e.what() << "\n";
    return 1;
  }
  const std::vector<GambleStep> gamble = GambleTable(kGambleStreak);
  const MonteCarloResult mc = RunWithProgress({.bets = b, .spins = spins, .threads = threads, .seed = seed});
  const std::vector<FigureRow> rows = Compare(exact, mc);
  if (json) {
    std::cout << ToJson(exact, gamble, mc, rows, threads, seed).dump(2) << "\n";
  } else {
    std::cout << ToTable(exact, gamble, mc, rows, threads, seed);
  }
  return AllAgree(rows) ? 0 : 1;
}
