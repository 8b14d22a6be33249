#include "app/game.h"

#include "app/statics.h"
#include "content/register.h"
#include "content/sound/sound_paths.h"
#include "rules/GsData.h"
#include "table/PlayZeDiGame02.h"

#include <fmt/format.h>

namespace zedi {

Game::Game(GameOptions options)
    : options_(std::move(options)),
      log_(host::Log::Options{.to_stderr = options_.log_to_stderr, .problems_to_stderr = options_.problems_to_stderr, .capture = true}),
      stepper_(options_.fixed_fps > 0 ? options_.fixed_fps : 60) {
  ResetGameStatics();
  clock_.SetFixedRate(options_.fixed_fps);
  if (options_.scripted_random) {
    auto s = std::make_unique<host::ScriptedRandom>(options_.seed);
    scripted_ = s.get();
    random_owner_ = std::move(s);
  } else {
    random_owner_ = std::make_unique<host::SeededRandom>(options_.seed);
  }
  random_ = random_owner_.get();
  // The decorations' stream: the same seed gives the same room, but from draws of its own.
  const uint64_t decor_seed = options_.seed ^ 0xD3C0'5EED'0000'0000ull;
  if (options_.scripted_random) {
    auto s = std::make_unique<host::ScriptedRandom>(decor_seed);
    scripted_decor_ = s.get();
    decor_ = std::move(s);
  } else {
    decor_ = std::make_unique<host::SeededRandom>(decor_seed);
  }
  if (options_.mixer) {
    mixer_ = options_.mixer;
  } else {
    recording_ = std::make_unique<host::RecordingMixer>(options_.sound_events_kept);
    mixer_ = recording_.get();
  }
  resources_.SetLog(&log_);
  resources_.SetContentDir(options_.content_dir);
  content::RegisterAll(resources_);
  app_.SetDeviceLanguage(options_.language);
  auto ads = host::AdsSettingsForMode(options_.ads_mode, options_.seed);
  if (!ads) {
    log_.Warn("unknown ads mode \"" + options_.ads_mode + "\": every load fills");
    ads = host::AdsSettingsForMode("fill", options_.seed);
  }
  ads->language = options_.language;  // an ad speaks the device's language, as the game does
  ads_a_ = std::make_unique<host::OfflineNetworkA>(clock_, *ads);
  ads_b_ = std::make_unique<host::OfflineNetworkB>(clock_, *ads);
  world_ = std::make_unique<host::World>(
      host::Env{clock_, *random_, *decor_, prefs_, log_, *mixer_, resources_, app_, input_, tweens_, paths_, physics_, *ads_a_,
                *ads_b_});
  // Every press of every button is heard, on every screen.
  world_->SetPressHook([this, voice = host::NewVoice()] {
    if (const host::AudioClip* click = resources_.Clip(sound::kClick)) mixer_->Play(voice, *click, false, 1);
  });
  world_->AddSystem(host::Phase::kTweens, &tweens_);
  world_->AddSystem(host::Phase::kContacts, &physics_);
  // SDK events reach the game at the start of a frame, on the loop.
  world_->AddSystem(host::Phase::kEvents, ads_a_.get());
  world_->AddSystem(host::Phase::kEvents, ads_b_.get());
  world_->AddSystem(host::Phase::kEvents, &save_watch_);
}

Game::~Game() {
  world_.reset();  // controllers tear down while the services still exist
  ResetGameStatics();
}

bool Game::OpenStore(std::string* error) {
  if (options_.data_dir.empty()) return true;
  const auto result = prefs_.Open(options_.data_dir, &log_);
  if (!result.ok && error) *error = result.error;
  return result.ok;
}

host::Object* Game::Open(const std::string& template_path) { return world_->OpenScreen(template_path); }

int Game::Frame(double elapsed, const std::function<void()>& each_step) {
  if (options_.fixed_fps <= 0) {
    if (each_step) each_step();
    mixer_->AtGameTime(clock_.GlobalNow() + elapsed);
    world_->RunFrame(elapsed);
    if (GsData::IsSoundOff != muted_) mixer_->SetMuted(muted_ = GsData::IsSoundOff);
    return 1;
  }
  const int steps = stepper_.Add(elapsed);
  for (int i = 0; i < steps; ++i) {
    if (each_step) each_step();
    Step();
  }
  return steps;
}

void Game::Step() {
  // Sounds started by this step belong to its moment of game time, not to the drawn frame.
  const double step = options_.fixed_fps > 0 ? 1.0 / options_.fixed_fps : 0;
  mixer_->AtGameTime(static_cast<double>(clock_.Frame() + 1) * step);
  world_->RunFrame(step);
  // One switch for every screen: the whole mix follows it, whatever plays.
  if (GsData::IsSoundOff != muted_) mixer_->SetMuted(muted_ = GsData::IsSoundOff);
}

void Game::SaveOnQuit() {
  if (const int sig = host::QuitSignal()) log_.Info(fmt::format("closing on signal {}", sig));
  // Closing is a decision like leaving the table: a running ring gives its stake back.
  for (host::Object* root : world_->Roots()) {
    if (root->destroyed()) continue;
    if (auto* table = root->GetInChildren<PlayZeDiGame02>()) table->StoreOnClose();
  }
  // Every other decision was stored as it was made; a failing save gets one more try.
  prefs_.Save();
}

}  // namespace zedi
