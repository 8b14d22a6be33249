#pragma once
// One run of the game: the host services, the world, and the game's content.
// The program and the test fixture both build one; they differ only in options.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/save_watch.h"
#include "host/ads/offline_a.h"
#include "host/ads/offline_b.h"
#include "host/app.h"
#include "host/audio.h"
#include "host/fixed_step.h"
#include "host/input.h"
#include "host/log.h"
#include "host/paths.h"
#include "host/physics2d.h"
#include "host/prefs.h"
#include "host/random.h"
#include "host/resources.h"
#include "host/time.h"
#include "host/tween.h"
#include "host/world.h"

namespace zedi {

struct GameOptions {
  std::string data_dir;         // "": a memory-only store
  uint64_t seed = 1;
  bool scripted_random = false; // tests script the draws
  double fixed_fps = 60;        // > 0: logic steps a second, the clock exact at that rate; 0: one step of real time a frame
  host::Language language = host::Language::kEnglish;
  bool log_to_stderr = false;
  bool problems_to_stderr = false;  // warnings and errors only
  host::Mixer* mixer = nullptr; // backend mixer; nullptr: a recording mixer
  size_t sound_events_kept = 1024;  // the recording mixer's memory (about); 0: every event
  std::string content_dir;      // files that override painted art and synthesised sound
  std::string ads_mode = "fill";  // the offline ad networks: fill, none, fail or flaky
};

class Game {
 public:
  explicit Game(GameOptions options);
  ~Game();

  // Opens the preferences file in the data folder; false with a one-line error.
  bool OpenStore(std::string* error);

  host::World& world() { return *world_; }
  host::Env& env() { return world_->env(); }
  host::Prefs& prefs() { return prefs_; }
  host::Log& log() { return log_; }
  host::Input& input() { return input_; }
  host::Clock& clock() { return clock_; }
  host::App& app() { return app_; }
  host::Resources& resources() { return resources_; }
  host::Tweens& tweens() { return tweens_; }
  host::Physics2D& physics() { return physics_; }
  host::OfflineNetworkA& ads_a() { return *ads_a_; }  // its settings may be changed at any time
  host::OfflineNetworkB& ads_b() { return *ads_b_; }
  host::RandomSource& random() { return *random_; }
  host::RandomSource& decor() { return *decor_; }             // the decorations' own stream
  host::ScriptedRandom* scripted() { return scripted_; }       // nullptr unless scripted
  host::ScriptedRandom* scripted_decor() { return scripted_decor_; }
  host::RecordingMixer* recording() { return recording_.get(); }  // nullptr with a backend mixer
  const GameOptions& options() const { return options_; }

  host::Object* Open(const std::string& template_path);  // instantiate a screen
  // One drawn frame: the logic steps that `elapsed` real seconds hold, each preceded by
  // `each_step` (the demo player acts in game time). Returns the steps run.
  int Frame(double elapsed, const std::function<void()>& each_step = {});
  void Step();  // one logic step of the world, whatever the time
  // How far real time has gone past the latest step, as a share of a step (0 to 1): where to
  // draw what moves, between its places before and after that step.
  double StepBlend() const { return stepper_.Remainder() / stepper_.Step(); }
  double StepSeconds() const { return stepper_.Step(); }
  // The game closes (window close, a quit signal, the lobby's Quit, a browser page hidden):
  // stores what leaving the table would store at this moment, then every pending change.
  void SaveOnQuit();

 private:
  GameOptions options_;
  host::Log log_;
  host::Clock clock_;
  std::unique_ptr<host::RandomSource> random_owner_;
  host::RandomSource* random_ = nullptr;
  host::ScriptedRandom* scripted_ = nullptr;
  std::unique_ptr<host::RandomSource> decor_;
  host::ScriptedRandom* scripted_decor_ = nullptr;
  host::Prefs prefs_;
  std::unique_ptr<host::RecordingMixer> recording_;
  host::Mixer* mixer_ = nullptr;
  bool muted_ = false;  // what the mixer was last told
  host::Resources resources_;
  host::App app_;
  host::Input input_;
  host::Tweens tweens_{clock_};
  host::Paths paths_;
  host::Physics2D physics_;
  std::unique_ptr<host::OfflineNetworkA> ads_a_;  // outlive the world: its controllers hold them
  std::unique_ptr<host::OfflineNetworkB> ads_b_;
  SaveWatch save_watch_;
  host::FixedStep stepper_;
  std::unique_ptr<host::World> world_;
};

}  // namespace zedi
