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

  MonkeyRun(uint64_t seed, const std::string& first_screen, MonkeyOptions options = {}) {
    zedi::GameOptions o;
    o.data_dir = dir.path() + "/data";
    o.seed = seed;
    game = std::make_unique<zedi::Game>(o);
    std::string error;
    EXPECT_TRUE(game->OpenStore(&error)) << error;
    game->Open(first_screen);
    options.seed = seed;
    options.first_screen = first_screen;
    monkey = std::make_unique<Monkey>(*game, options);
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

bool AnyFaultSays(const Monkey& m, const std::string& what) {
  for (const auto& f : m.faults())
    if (f.find(what) != std::string::npos) return true;
  return false;
}

// Deliberate plays every 10 s on a healthy table each bring a spin.
TEST(MonkeyTest, DeliberatePlaysAtTheTableAlwaysBringASpin) {
  MonkeyRun run(4, "Prefabs/PlayZeDi_UI02", MonkeyOptions{.liveness_every = 10, .liveness_limit = 90});
  run.monkey->Run(6000);
  const auto& f = run.monkey->figures();
  EXPECT_TRUE(run.monkey->faults().empty()) << Faults(*run.monkey);
  EXPECT_GE(f.liveness_probes, 3) << run.monkey->Summary();
  EXPECT_GE(f.liveness_spins, f.liveness_probes - 1) << "all but one still under way at the end";
  std::cout << run.monkey->Summary() << "\n";
}

// The checks themselves: a table with no start button cannot spin, and a screen destroyed
// without what it made leaves an orphan. Both must be reported.
TEST(MonkeyTest, ALockedTableAndAnOrphanAreFaults) {
  {
    // Deliberate play only, so that the player stays at this table.
    MonkeyRun run(5, "Prefabs/PlayZeDi_UI02",
                  MonkeyOptions{.act_chance = 0, .liveness_every = 5, .liveness_limit = 20});
    run.game->world().Destroy(run.game->world().Find("BTN_Start"));
    run.monkey->Run(2400);
    EXPECT_TRUE(AnyFaultSays(*run.monkey, "liveness:")) << Faults(*run.monkey);
  }
  {
    MonkeyRun run(6, "Prefabs/PlayZeDi_UI02");
    run.monkey->Run(5);
    ASSERT_NE(run.game->world().Find("FishRoomUI"), nullptr);
    run.game->world().Destroy(run.game->world().Find("PlayZeDi_UI02"));  // not closed: its fish room stays
    run.monkey->Run(5);
    EXPECT_TRUE(AnyFaultSays(*run.monkey, "orphan: FishRoomUI")) << Faults(*run.monkey);
  }
}

// scripts/soak: ZEDI_SOAK_SECONDS of game time (an hour by default) with a given seed.
TEST(MonkeySoak, DISABLED_LongRun) {
  const char* secs = std::getenv("ZEDI_SOAK_SECONDS");
  const char* seed = std::getenv("ZEDI_SOAK_SEED");
  const char* first = std::getenv("ZEDI_SOAK_SCREEN");
  const char* every = std::getenv("ZEDI_SOAK_LIVENESS");
  MonkeyOptions options;
  if (every && *every) options.liveness_every = std::atof(every);
  MonkeyRun run(seed ? std::strtoull(seed, nullptr, 10) : 1, first && *first ? first : zedi::kFirstScreen, options);
  const int64_t frames = static_cast<int64_t>((secs ? std::atof(secs) : 3600.0) * 60);
  run.monkey->Run(frames);
  std::cout << "soak: " << run.monkey->Summary() << "\n";
  for (const auto& [name, n] : run.monkey->figures().buttons) std::cout << "soak: tapped " << name << " " << n << "\n";
  EXPECT_TRUE(run.monkey->faults().empty()) << Faults(*run.monkey);
}

}  // namespace
