// Frame cost of the play table: the whole world ticking with the table open, while the
// ring laps at full speed waiting for an outcome (its busiest state) and in the idle chase.

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "host/audio.h"
#include "host/world.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/PlayZeDiGame02.h"

namespace {

constexpr double kFrame = 1.0 / 60;

zedi::GameOptions Options(host::Mixer* mixer) {
  zedi::GameOptions o;  // memory-only store, seeded draws, virtual clock
  o.mixer = mixer;
  return o;
}

struct OpenTable {
  host::NullMixer mixer;
  zedi::Game game{Options(&mixer)};
  host::Object* root = game.Open("Prefabs/PlayZeDi_UI02");
  PlayZeDiGame02* table = root ? root->Get<PlayZeDiGame02>() : nullptr;
  Ani_ZeDiOpen02* ring = root ? root->Get<Ani_ZeDiOpen02>() : nullptr;

  OpenTable() {
    game.Frame(kFrame);
    game.Frame(kFrame);
  }
};

void BM_TableFrameWhileRingLaps(benchmark::State& state) {
  OpenTable t;
  if (!t.table || !t.ring) {
    state.SkipWithError("no table template");
    return;
  }
  t.game.world().Click("BTN_BetAll");
  t.game.world().Click("BTN_Start");
  // Restart the run without an outcome: the ring laps until told, one lamp a frame.
  t.ring->Open_GoEnd();
  t.ring->Start_RunLight(0);
  for (int i = 0; i < 600 && t.ring->OpenFlow_PB != "PB_RunLight_1_1"; ++i) t.game.Frame(kFrame);
  for (auto _ : state) t.game.Frame(kFrame);
  if (t.ring->OpenFlow_PB != "PB_RunLight_1_1") state.SkipWithError("the ring left its laps");
}
BENCHMARK(BM_TableFrameWhileRingLaps);

void BM_TableFrameIdleChase(benchmark::State& state) {
  OpenTable t;
  if (!t.ring) {
    state.SkipWithError("no table template");
    return;
  }
  for (auto _ : state) t.game.Frame(kFrame);
  if (t.ring->OpenFlow_PB != "PB_S1") state.SkipWithError("the ring left its idle chase");
}
BENCHMARK(BM_TableFrameIdleChase);

// The same once a full-screen ad has covered the table: its code then reads a clock of its own.
void BM_TableFrameIdleChaseAfterAnAd(benchmark::State& state) {
  OpenTable t;
  if (!t.ring) {
    state.SkipWithError("no table template");
    return;
  }
  host::Object& ad = t.game.world().CreateObject("Ad");
  ad.layer = 1000;
  ad.modal = true;
  for (int i = 0; i < 60; ++i) t.game.Frame(kFrame);
  t.game.world().Destroy(&ad);
  t.game.Frame(kFrame);
  if (t.game.world().ClockViewOf(*t.root).paused <= 0) state.SkipWithError("the table was not covered");
  for (auto _ : state) t.game.Frame(kFrame);
  if (t.ring->OpenFlow_PB != "PB_S1") state.SkipWithError("the ring left its idle chase");
}
BENCHMARK(BM_TableFrameIdleChaseAfterAnAd);

}  // namespace

BENCHMARK_MAIN();
