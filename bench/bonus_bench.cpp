// The cost of one frame of the bonus round at its busiest: 200 bullets in flight and 60
// targets swimming, with the contacts, nets, swells and draws that go with them.

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "bonus/Ani_SetFish.h"
#include "bonus/BonusNames.h"
#include "bonus/Bullet_Ani.h"
#include "bonus/H_Fish.h"
#include "bonus/PlayFishUI.h"
#include "host/paths.h"
#include "host/physics2d.h"
#include "host/ui.h"

namespace {

constexpr int kTargets = 60;
constexpr int kBullets = 200;

// Sixty fish in lanes over the play area, each a hit count of 0 so none ever dies.
void BuildCrowdedSet(host::Object& root) {
  root.Add<Ani_SetFish>().GameTime = INT_MAX / 2;
  host::World& world = root.world();
  world.env().paths.Add("Bench_Line", {{0, 0, 0}, {550, 0, 0}});
  for (int i = 0; i < kTargets; ++i) {
    host::Object& o = world.CreateObject("Fish_" + std::to_string(i), &root);
    o.tag = bonus::kFishTag;
    o.position = {-20.0f - (i % 6) * 80, 120.0f + (i / 6) * 62, 0};
    o.scale = {60, 60, 1};
    o.size = {1, 1.4f};
    o.Add<host::SpriteRenderer>();
    auto& c = o.Add<host::CircleCollider>();
    c.radius = 0.4f;
    c.filter = {.category = bonus::kGroupTarget, .mask = bonus::kGroupBullet};
    auto& fish = o.Add<H_Fish>();
    fish.Fish_Type = 1 + i % 16;
    fish.PathName = "Bench_Line";
    fish.MoveSpeed = 80 + (i % 5) * 30;
    fish.NeedHit_Time = 0;
  }
}

void BM_BonusRoundFrame(benchmark::State& state) {
  zedi::GameOptions options;
  options.seed = 3;
  zedi::Game game(options);
  for (int n = 1; n <= 7; ++n) game.resources().AddTemplate(bonus::TargetSetPath(n), BuildCrowdedSet);
  host::Object* round = game.Open(bonus::kRoundPath);
  constexpr double kDt = 1.0 / 60;
  for (int i = 0; i < 200; ++i) game.Frame(kDt);  // past the intro, fish on screen
  host::SeededRandom place(11);
  std::vector<Bullet_Ani*> bullets;
  for (int i = 0; i < kBullets; ++i) {
    host::Object* b = game.world().Instantiate(bonus::kBulletPath, round);
    b->SetWorldPosition({place.RangeF(40, 440), place.RangeF(60, 760), 0});
    b->euler.z = place.RangeF(0, 360);
    bullets.push_back(b->Get<Bullet_Ani>());
  }
  game.Frame(kDt);  // their first frame zeroes the wall count
  for (Bullet_Ani* b : bullets) b->HitWall_Cnt = INT_MIN / 2;  // bounce for ever: the flight stays full
  for (int i = 0; i < 60; ++i) game.Frame(kDt);

  int64_t contacts = 0;
  for (auto _ : state) {
    game.Frame(kDt);
    contacts += static_cast<int64_t>(game.physics().ContactsLastStep());
  }
  if (game.world().ObjectCount() < kTargets + kBullets) state.SkipWithError("the scene lost bullets or targets");

  state.counters["objects"] = static_cast<double>(game.world().ObjectCount());
  state.counters["colliders"] = static_cast<double>(game.physics().ColliderCount());
  state.counters["contacts_per_frame"] =
      benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BonusRoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
