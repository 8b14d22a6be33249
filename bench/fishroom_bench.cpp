// Frame cost of the fish room with many owned fish: every swimmer steps its pictures and
// heading, swims its tween and carries a trigger collider through the physics step. However
// many are owned, at most Cs_Ani_FishRoom::kMostSwimmers swim.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/game.h"
#include "fishroom/Cs_Ani_Fish.h"
#include "fishroom/Cs_Ani_FishRoom.h"
#include "host/prefs.h"

namespace {

// `total` fish spread over the 16 kinds, as the "MyFish" text.
std::string OwnedFish(int total) {
  std::string text;
  for (int kind = 0; kind < 16; ++kind) {
    const int count = total / 16 + (kind < total % 16 ? 1 : 0);
    text += (kind ? "," : "") + std::to_string(count);
  }
  return text;
}

void BM_FishRoomFrame(benchmark::State& state) {
  const int fish = static_cast<int>(state.range(0));
  zedi::GameOptions options;  // memory-only store, seeded draws, virtual clock
  options.seed = 3;
  zedi::Game game(options);
  game.prefs().SetInt("Korvisa_Credit", 50000);
  game.prefs().SetString("MyFish", OwnedFish(fish));
  game.Open("Prefabs/FishRoomUI");
  for (int i = 0; i < 120; ++i) game.Frame(1.0 / 60);  // every fish started and swimming

  int64_t swimming = 0;
  for (host::Object* o : game.world().DrawOrder())
    if (o->Get<Cs_Ani_Fish>()) ++swimming;
  if (swimming != std::min(fish, Cs_Ani_FishRoom::kMostSwimmers))
    state.SkipWithError("the room does not show the owned fish up to its most swimmers");

  for (auto _ : state) game.Frame(1.0 / 60);
  state.counters["fish"] = static_cast<double>(swimming);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The last: 9999 of every kind, as many as the store keeps.
BENCHMARK(BM_FishRoomFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(16 * 9999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
