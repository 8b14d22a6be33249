// Frame cost of the play table: the whole world ticking with the table open, while the
// ring laps at full speed waiting for an outcome (its busiest state) and in the idle chase.

#include <benchmark/benchmark.h>

#include "app/session.h"
#include "host/audio.h"
#include "host/world.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/PlayZeDiGame02.h"

namespace {

constexpr double kFrame = 1.0 / 60;

zedi::SessionOptions Options(host::Mixer* mixer) {
  zedi::SessionOptions o;  // memory-only store, seeded draws, virtual clock
  o.mixer = mixer;
  return o;
}

struct OpenTable {
  host::NullMixer mixer;
  zedi::Session session{Options(&mixer)};
  host::Object* root = session.Open("Prefabs/PlayZeDi_UI02");
  PlayZeDiGame02* table = root ? root->Get<PlayZeDiGame02>() : nullptr;
  Ani_ZeDiOpen02* ring = root ? root->Get<Ani_ZeDiOpen02>() : nullptr;

  OpenTable() {
    session.Frame(kFrame);
    session.Frame(kFrame);
  }
};

void BM_TableFrameWhileRingLaps(benchmark::State& state) {
  OpenTable t;
  if (!t.table || !t.ring) {
    state.SkipWithError("no table template");
    return;
  }
  t.session.world().Click("BTN_BetAll");
  t.session.world().Click("BTN_Start");
  // Restart the run without an outcome: the ring laps until told, one lamp a frame.
  t.ring->Open_GoEnd();
  t.ring->Start_RunLight(0);
  for (int i = 0; i < 600 && t.ring->OpenFlow_PB != "PB_RunLight_1_1"; ++i) t.session.Frame(kFrame);
  for (auto _ : state) t.session.Frame(kFrame);
  if (t.ring->OpenFlow_PB != "PB_RunLight_1_1") state.SkipWithError("the ring left its laps");
}
BENCHMARK(BM_TableFrameWhileRingLaps);

void BM_TableFrameIdleChase(benchmark::State& state) {
  OpenTable t;
  if (!t.ring) {
    state.SkipWithError("no table template");
    return;
  }
  for (auto _ : state) t.session.Frame(kFrame);
  if (t.ring->OpenFlow_PB != "PB_S1") state.SkipWithError("the ring left its idle chase");
}
BENCHMARK(BM_TableFrameIdleChase);

}  // namespace

BENCHMARK_MAIN();
