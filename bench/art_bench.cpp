// Start-up cost of the painted art and the synthesised sound: every sprite painted once,
// every clip synthesised once, as the first visit to each screen would.
#include <benchmark/benchmark.h>

#include "content/art/art_register.h"
#include "content/sound/sound_register.h"
#include "host/mix_engine.h"

namespace {

void PaintEverySprite(benchmark::State& state) {
  const std::vector<art::SpriteDef> catalogue = art::Catalogue();
  size_t pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const art::SpriteDef& def : catalogue) {
      const host::Pixels px = def.paint();
      pixels += px.rgba.size();
      benchmark::DoNotOptimize(px.rgba.data());
    }
  }
  state.counters["sprites"] = static_cast<double>(catalogue.size());
  state.counters["Mpixels"] = pixels / 1e6;
}
BENCHMARK(PaintEverySprite)->Unit(benchmark::kMillisecond);

// The fish alone: 337 pictures, the bulk of the sprites.
void PaintEveryFishPicture(benchmark::State& state) {
  std::vector<art::SpriteDef> fish;
  for (art::SpriteDef& def : art::Catalogue())
    if (def.path.rfind("Sprite/Fish_Spr/", 0) == 0) fish.push_back(std::move(def));
  for (auto _ : state)
    for (const art::SpriteDef& def : fish) benchmark::DoNotOptimize(def.paint().rgba.data());
  state.counters["pictures"] = static_cast<double>(fish.size());
}
BENCHMARK(PaintEveryFishPicture)->Unit(benchmark::kMillisecond);

void SynthesiseEveryClip(benchmark::State& state) {
  const std::vector<sound::ClipDef> catalogue = sound::Catalogue();
  double seconds = 0;
  for (const sound::ClipDef& def : catalogue) seconds += def.length;
  for (auto _ : state)
    for (const sound::ClipDef& def : catalogue) benchmark::DoNotOptimize(def.synthesise().samples.data());
  state.counters["clips"] = static_cast<double>(catalogue.size());
  state.counters["audio_s"] = seconds;
}
BENCHMARK(SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

// A device at 48 kHz: the longest clip (the table's 7.5 s theme) converted at its first play,
// on top of its synthesis; arg 44100 is the same clip at the mix rate (no conversion).
void ConvertTheLongestClip(benchmark::State& state) {
  host::Pcm pcm;
  for (const sound::ClipDef& def : sound::Catalogue())
    if (def.path == "Audio/MUSIC13") pcm = def.synthesise();
  for (auto _ : state) benchmark::DoNotOptimize(host::ToMono(pcm, static_cast<int>(state.range(0))).data());
  state.counters["audio_s"] = static_cast<double>(pcm.samples.size()) / pcm.rate;
}
BENCHMARK(ConvertTheLongestClip)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
