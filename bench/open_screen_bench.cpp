// Opening a screen with the largest aquarium the store keeps (9999 fish of each of the 16
// kinds): the template, its set-ups and its first frame, as a player waits for them. The
// table builds a fish room beside itself too.

#include <benchmark/benchmark.h>

#include <string>

#include "app/game.h"
#include "fishroom/Cs_Ani_Fish.h"
#include "host/audio.h"
#include "host/prefs.h"
#include "host/world.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::string FullAquarium() {
  std::string text;
  for (int kind = 0; kind < 16; ++kind) text += (kind ? "," : "") + std::string("9999");
  return text;
}

void BM_OpenScreenAtTheCap(benchmark::State& state, const char* screen) {
  host::NullMixer mixer;
  zedi::GameOptions options;  // memory-only store, seeded draws, virtual clock
  options.mixer = &mixer;
  zedi::Game game(options);
  game.prefs().SetInt("Korvisa_Credit", 50000);
  game.prefs().SetString("MyFish", FullAquarium());
  int64_t swimmers = 0;
  for (auto _ : state) {
    host::Object* root = game.Open(screen);
    game.Frame(kFrame);  // the first frame: every set-up and every fish it spawns
    state.PauseTiming();
    if (!root) {
      state.SkipWithError("no such screen");
      break;
    }
    swimmers = 0;
    for (host::Object* o : game.world().DrawOrder()) swimmers += o->Get<Cs_Ani_Fish>() != nullptr;
    game.world().Close(root);
    game.Frame(kFrame);
    state.ResumeTiming();
  }
  state.counters["swimmers"] = static_cast<double>(swimmers);
}
BENCHMARK_CAPTURE(BM_OpenScreenAtTheCap, FishRoom, "Prefabs/FishRoomUI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenScreenAtTheCap, Table, "Prefabs/PlayZeDi_UI02")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenScreenAtTheCap, Lobby, "Prefabs/GameMenu")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
