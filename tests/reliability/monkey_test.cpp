// A seeded random player on the real game with a real store: nothing it does may break
// the credit, the flows or the store. The soak runs the same player for longer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/game_state.h"
#include "tests/support/fixture.h"
#include "tests/support/monkey.h"

namespace {

using zedi::testing::Monkey;
using zedi::testing::MonkeyOptions;
using zedi::testing::TempDir;

struct MonkeyRun {
  TempDir dir;
  std::unique_ptr<zedi::Game> game;
  std::unique_ptr<Monkey> monkey;

  MonkeyRun(uint64_t seed, const std::string& first_screen) {
    zedi::GameOptions o;
    o.data_dir = dir.path() + "/data";
    o.seed = seed;
    game = std::make_unique<zedi::Game>(o);
    std::string error;
    EXPECT_TRUE(game->OpenStore(&error)) << error;
    game->Open(first_screen);
    monkey = std::make_unique<Monkey>(*game, MonkeyOptions{.seed = seed, .first_screen = first_screen});
  }
};

std::string Faults(const Monkey& m) {
  std::string out;
  for (const auto& f : m.faults()) out += f + "\n";
  return out;
}

TEST(MonkeyTest, ShortSeededRunsAtTheTableBreakNothing) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    MonkeyRun run(seed, "Prefabs/PlayZeDi_UI02");
    run.monkey->Run(4000);
    const auto& f = run.monkey->figures();
    EXPECT_TRUE(run.monkey->faults().empty()) << "seed " << seed << "\n" << Faults(*run.monkey);
    // The player must really have played, or the checks prove nothing.
    EXPECT_GT(f.spins, 0) << run.monkey->Summary();
    EXPECT_GT(f.saves_checked, 0) << run.monkey->Summary();
    std::cout << "seed " << seed << ": " << run.monkey->Summary() << "\n";
  }
}

TEST(MonkeyTest, ShortSeededRunFromStartUpBreaksNothing) {
  MonkeyRun run(7, zedi::kFirstScreen);
  run.monkey->Run(4000);
  EXPECT_TRUE(run.monkey->faults().empty()) << Faults(*run.monkey);
  std::cout << run.monkey->Summary() << "\n";
}

// scripts/soak: ZEDI_SOAK_SECONDS of game time (an hour by default) with a given seed.
TEST(MonkeySoak, DISABLED_LongRun) {
  const char* secs = std::getenv("ZEDI_SOAK_SECONDS");
  const char* seed = std::getenv("ZEDI_SOAK_SEED");
  const char* first = std::getenv("ZEDI_SOAK_SCREEN");
  MonkeyRun run(seed ? std::strtoull(seed, nullptr, 10) : 1, first && *first ? first : zedi::kFirstScreen);
  const int64_t frames = static_cast<int64_t>((secs ? std::atof(secs) : 3600.0) * 60);
  run.monkey->Run(frames);
  std::cout << "soak: " << run.monkey->Summary() << "\n";
  for (const auto& [name, n] : run.monkey->figures().buttons) std::cout << "soak: tapped " << name << " " << n << "\n";
  EXPECT_TRUE(run.monkey->faults().empty()) << Faults(*run.monkey);
}

}  // namespace
