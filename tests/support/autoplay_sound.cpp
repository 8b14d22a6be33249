/*
 * Runs a seeded game under the demo player and measures its sound, whole and by class of clips.
 * The first engine loads from all clips, while each further one has a loader that returns nothing
 * for clips outside its class. The game talks to one mixer that passes its calls to all of them,
 * and after each frame they render equally many samples into KBlocks, so only block energies are
 * kept.
 */
#include "tests/support/autoplay_sound.h"

#include <memory>

#include "app/demo_player.h"
#include "app/game.h"
#include "content/sound/sound_paths.h"
#include "host/mix_engine.h"
#include "host/resources.h"
#include "rules/GsData.h"
#include "tests/support/fixture.h"

namespace zedi::testing {
namespace {

constexpr int kRate = 44100;

// Every call to each engine: the whole mix and the classes alone hear the same game.
class SplitMixer final : public host::Mixer {
 public:
  std::vector<host::MixEngine*> engines;
  void Play(int voice, const host::AudioClip& clip, bool loop, float volume) override {
    for (auto* e : engines) e->Play(voice, clip, loop, volume);
  }
  void Stop(int voice) override {
    for (auto* e : engines) e->Stop(voice);
  }
  void SetVolume(int voice, float volume) override {
    for (auto* e : engines) e->SetVolume(voice, volume);
  }
  // The first engine answers because it has the whole mix, so the choice of classes does not alter
  // what the game is told. The list must not be empty.
  bool IsPlaying(int voice) const override { return engines[0]->IsPlaying(voice); }
  void SetPan(int voice, float pan) override {
    for (auto* e : engines) e->SetPan(voice, pan);
  }
  void SetMuted(bool muted) override {
    for (auto* e : engines) e->SetMuted(muted);
  }
};

}  // namespace

bool SoundClass::Has(const std::string& path) const {
  for (const std::string& c : clips) {
    // "Audio/Put*" takes any path that begins with "Audio/Put"; without the star the whole path
    // must be equal.
    if (!c.empty() && c.back() == '*' ? path.starts_with(c.substr(0, c.size() - 1)) : path == c) return true;
  }
  return false;
}

std::vector<SoundClass> GameSoundClasses() {
  std::vector<SoundClass> out{
      {"tick", {sound::kRunLight}},
      {"win jingle", {"Audio/MUSIC1*", "Audio/Win*"}},
      {"gamble won", {sound::kHaveWin}},
      {"gamble lost", {sound::kStop}},
      {"train", {sound::kTrain}},
      {"count", {sound::kAddCoin}},
      {"bet notes", {"Audio/Put*", sound::kPutAll}},
      {"round", {sound::kCannon, sound::kNetHit, sound::kGetCoin, sound::kGetClock, sound::kBonusMusic, "Audio/Round*"}},
  };
  return out;
}

size_t AutoplaySound::Find(const std::string& name) const {
  for (size_t i = 0; i < classes.size(); ++i)
    if (classes[i].name == name) return i;
  // One past the last index means not found, so check it before using it with alone.
  return classes.size();
}

AutoplaySound RenderAutoplay(uint64_t seed, double seconds, std::vector<SoundClass> classes) {
  AutoplaySound out;
  out.classes = std::move(classes);
  TempDir dir;
  // The engines must exist before the game that owns the resources, so the loaders capture this
  // pointer by reference and see the value set later.
  host::Resources* resources = nullptr;
  auto loader = [&resources](const SoundClass* only) {
    return [&resources, only](const host::AudioClip& clip) -> host::ClipSamples {
      // only points into out.classes, which must not be resized while the engines are in use.
      if (only && !only->Has(clip.path)) return nullptr;
      const host::Pcm* pcm = resources ? resources->Synthesise(clip) : nullptr;
      return pcm ? std::make_shared<const std::vector<float>>(host::ToMono(*pcm, kRate)) : nullptr;
    };
  };
  std::vector<std::unique_ptr<host::MixEngine>> engines;
  engines.push_back(std::make_unique<host::MixEngine>(host::MixSettings{.rate = kRate}, loader(nullptr)));
  for (const SoundClass& c : out.classes)
    engines.push_back(std::make_unique<host::MixEngine>(host::MixSettings{.rate = kRate}, loader(&c)));
  SplitMixer split;
  for (auto& e : engines) split.engines.push_back(e.get());
  out.alone.assign(out.classes.size(), KBlocks(kRate, 2));

  // As the program's headless auto-play: the table first, in English, the demo player each frame.
  GameOptions options;
  options.data_dir = dir.path();
  options.seed = seed;
  options.mixer = &split;
  // Declared after the engines and split, so it is destroyed before the mixer it points to.
  Game game(options);
  resources = &game.resources();
  std::string error;
  // On failure the classes are there but the meters hold no blocks.
  if (!game.OpenStore(&error)) return out;
  GsData::LanguageMode = 1;
  game.Open("Prefabs/PlayZeDi_UI02");
  DemoPlayer player;
  long long written = 0;
  std::vector<float> block;
  const int frames = static_cast<int>(seconds * 60);
  for (int f = 0; f < frames; ++f) {
    player.Step(game.world(), game.input(), game.clock().Now());
    game.Frame(1.0 / 60);
    // Counted from the absolute clock, so rounding does not add up over frames. A frame of 1/60 s
    // is 735 samples.
    const long long until = std::llround(game.clock().Now() * kRate);
    const int n = static_cast<int>(until - written);
    if (n <= 0) continue;
    block.resize(static_cast<size_t>(n) * 2);
    for (size_t e = 0; e < engines.size(); ++e) {
      engines[e]->Render(block.data(), n, 2);
      (e == 0 ? out.mix : out.alone[e - 1]).Add(block.data(), static_cast<size_t>(n));
    }
    written = until;
  }
  return out;
}

}  // namespace zedi::testing
