// What the software renderer costs per frame: a busy world of 200 UI sprites, 60 scene
// sprites at all angles and 40 texts, drawn headless onto the 480 x 854 canvas; and the
// play table's own screen. The texts either stay (cached lines) or change every frame.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "app/game.h"
#include "host/resources.h"
#include "host/sdl/backend.h"
#include "host/ui.h"
#include "host/world.h"

namespace {

// Builds the picture row by row, measuring from each pixel's centre; what falls outside the circle
// of radius size / 2 becomes 0, fully transparent.
host::Pixels Disc(int size, uint32_t argb) {
  host::Pixels p{size, size, {}};
  const float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      // For size 48, r is 24: the corner pixel has dx = dy = -23.5, and 1104.5 > 576 leaves it
      // clear.
      p.rgba.push_back(dx * dx + dy * dy <= r * r ? argb : 0);
    }
  return p;
}

zedi::GameOptions Quiet(host::Mixer* mixer) {
  zedi::GameOptions o;
  o.mixer = mixer;
  return o;
}

// Member order matters: game's initializer takes the address of mixer, and destruction runs in
// reverse, so mixer outlives game.
struct BusyWorld {
  host::NullMixer mixer;
  zedi::Game game{Quiet(&mixer)};
  host::sdl::Backend backend{{.headless = true, .audio = false}};
  // Pointers to the text components in creation order, kept so that a benchmark can rewrite them
  // between draws.
  std::vector<host::Text*> texts;

  BusyWorld() {
    auto& res = game.resources();
    res.AddSprite("Bench/Lamp", 48, 48, [] { return Disc(48, 0xffe0a030); });
    res.AddSprite("Bench/Fish", 64, 32, [] { return Disc(64, 0xc040a0e0); });
    host::World& world = game.world();
    // Ten columns 48 apart and twenty rows 40 apart: the last lamp, i = 199, stands at (456, 790),
    // still on the canvas.
    for (int i = 0; i < 200; ++i) {
      host::Object& o = world.CreateObject("lamp");
      o.position = {static_cast<float>(24 + (i % 10) * 48), static_cast<float>(30 + (i / 10) * 40), 0};
      o.size = {44, 44};
      auto& image = o.Add<host::Image>();
      image.sprite = res.GetSprite("Bench/Lamp");
      // Every third lamp is translucent, so the draw has blending to do among opaque tints.
      image.color = {1, 1, 1, i % 3 == 0 ? 0.6f : 1.0f};
    }
    for (int i = 0; i < 60; ++i) {
      host::Object& o = world.CreateObject("fish");
      // The remainders scatter the fish over x 40 to 439 and y 100 to 749; i = 11 lands at (47,
      // 683).
      o.position = {static_cast<float>(40 + (i * 37) % 400), static_cast<float>(100 + (i * 53) % 650), 0};
      o.euler.z = static_cast<float>(i * 17);
      o.size = {64, 32};
      o.Add<host::SpriteRenderer>().sprite = res.GetSprite("Bench/Fish");
    }
    for (int i = 0; i < 40; ++i) {
      host::Object& o = world.CreateObject("label");
      o.position = {static_cast<float>(60 + (i % 4) * 120), static_cast<float>(40 + (i / 4) * 80), 0};
      o.size = {110, 40};
      auto& t = o.Add<host::Text>();
      // Odd labels are one line with Chinese glyphs, even ones two lines: i = 10 gives CREDIT
      // above 1000.
      t.text = i % 2 ? fmt::format("押注 {}", i) : fmt::format("CREDIT\n{}", i * 100);
      // % and * bind equally from the left, so this is 18 + (i % 3) * 4: sizes 18, 22 and 26.
      t.font_size = 18 + i % 3 * 4;
      t.outline = {0, 0, 0, i % 4 == 0 ? 1.0f : 0.0f};
      texts.push_back(&t);
    }
  }
};

// Only Draw runs in the timed loop; the world is never ticked, so each pass draws the same scene
// and the texts keep their strings.
void BM_DrawBusyWorld(benchmark::State& state) {
  BusyWorld w;
  if (!w.backend.ok()) return state.SkipWithError(w.backend.error().c_str());
  for (auto _ : state) w.backend.Draw(w.game.world(), w.game.resources());
  state.counters["quads"] = w.backend.LastDrawQuads();
}
BENCHMARK(BM_DrawBusyWorld)->Unit(benchmark::kMillisecond);

// Every text shows a new number each frame, as meters counting a win do: each line is
// rendered anew and the cache only evicts.
void BM_DrawBusyWorldNewTexts(benchmark::State& state) {
  BusyWorld w;
  if (!w.backend.ok()) return state.SkipWithError(w.backend.error().c_str());
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The index stays below 100, so no number comes back in a later frame: frame 3, text 7 shows
    // 307. The formatting is part of the measured time.
    for (size_t i = 0; i < w.texts.size(); ++i) w.texts[i]->text = fmt::format("{}", frame * 100 + static_cast<int>(i));
    w.backend.Draw(w.game.world(), w.game.resources());
  }
}
BENCHMARK(BM_DrawBusyWorldNewTexts)->Unit(benchmark::kMillisecond);

void BM_DrawPlayTable(benchmark::State& state) {
  host::NullMixer mixer;
  zedi::Game game(Quiet(&mixer));
  host::sdl::Backend backend({.headless = true, .audio = false});
  if (!game.Open("Prefabs/PlayZeDi_UI02")) return state.SkipWithError("no table template");
  // These frames run before timing starts; the loop then draws without ticking, so the table stays
  // in the state they leave.
  for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60);
  for (auto _ : state) backend.Draw(game.world(), game.resources());
  state.counters["quads"] = backend.LastDrawQuads();
}
BENCHMARK(BM_DrawPlayTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
