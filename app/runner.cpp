#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/audio_capture.h"
#include "app/demo_player.h"
#include "app/game_state.h"
#include "app/run_stats.h"
#include "app/script.h"
#include "app/game.h"
#include "app/phone_cues.h"
#include "app/player_input.h"
#include "host/numbers.h"
#include "host/sdl/backend.h"
#include "host/sdl/frame_pacer.h"
#include "host/sdl/message_box.h"
#include "host/sdl/platform.h"
#include "host/ui.h"
#include "rules/GsData.h"
#include "table/PlayZeDiGame02.h"

namespace zedi {
namespace {

host::Language ChooseLanguage(const Options& o) {
  if (o.lang == "en") return host::Language::kEnglish;
  if (o.lang == "zh-TW") return host::Language::kChineseTraditional;
  return host::LanguageFromEnvironment();
}

uint64_t ChooseSeed(const Options& o) {
  if (o.seed_given) return o.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

class HeadlessRun {
 public:
  HeadlessRun(const Options& options, Game& game, host::sdl::Backend* backend, AudioCapture* audio)
      : options_(options), game_(game), backend_(backend), audio_(audio), player_(game.world(), game.input()),
        dt_(1.0 / options.fps) {}

  // Runs the script (if any), then the asked frames or seconds. Returns the exit code.
  int Execute(const Script& script) {
    for (const ScriptCommand& c : script.commands) {
      if (game_.app().QuitRequested()) break;  // closed (Quit, a signal): the rest is not played
      if (!Do(c)) return write_failed_ ? 2 : 1;
    }
    if (options_.frames) Frames(*options_.frames);
    if (options_.seconds) Wait(*options_.seconds);
    if (script.commands.empty() && !options_.frames && !options_.seconds) Frames(600);
    if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) return 2;
    return 0;
  }

  // One drawn frame at --fps: input is fed and the picture would be drawn at that rate,
  // while the game steps at its own fixed rate. The demo player acts in game time, once a
  // step, so it plays the same game at every rate.
  void Frame() {
    player_.Frame(dt_, stick_);
    game_.Frame(dt_, [this] {
      if (options_.autoplay) demo_.Step(game_.world(), game_.input(), game_.clock().Now());
    });
    ++drawn_;
    if (audio_) audio_->CatchUp(game_.clock().Now());
    if (backend_) backend_->SetHighlight(player_.Highlighted());
    stats_.Scan(game_.log());
    if (options_.autoplay) ReportProgress();
  }

  const RunStats& stats() const { return stats_; }
  std::string Highlighted() const {
    const host::Object* o = player_.Highlighted();
    return o ? o->name() : "";
  }
  const PlayerInput& player() const { return player_; }
  int64_t drawn() const { return drawn_; }

 private:
  // The demo says what it is doing every five game seconds.
  void ReportProgress() {
    const double now = game_.clock().Now();
    if (now < next_report_) return;
    next_report_ = now + 5;
    std::cerr << fmt::format("demo: {:.0f} s, {} spins, {} wins, {} bonus rounds, credit {}\n", now, stats_.spins(),
                             stats_.wins(), stats_.bonus_rounds(), CreditInMemory(game_.world()));
  }

  void Frames(int64_t n) {
    for (int64_t i = 0; i < n && !game_.app().QuitRequested(); ++i) Frame();
  }

  void Wait(double seconds) {
    const double end = game_.clock().Now() + seconds - 1e-9;
    while (game_.clock().Now() < end && !game_.app().QuitRequested()) Frame();
  }

  bool Screenshot(const std::string& file) {
    if (!backend_) return false;
    backend_->Draw(game_.world(), game_.resources());
    std::string why;
    if (!backend_->SaveScreenshot(file, &why)) {
      std::cerr << "zedi: cannot write screenshot " << file << ": " << why << "; nothing was written\n";
      return false;
    }
    return true;
  }

  bool Do(const ScriptCommand& c) {
    host::World& world = game_.world();
    switch (c.kind) {
      case ScriptCommand::kWait: Wait(c.number); break;
      case ScriptCommand::kFrames: Frames(static_cast<int64_t>(c.number)); break;
      case ScriptCommand::kClick:
        if (!world.Click(c.text)) std::cerr << fmt::format("line {}: click {}: not visible, nothing happens\n", c.line, host::Clipped(c.text));
        break;
      case ScriptCommand::kPress:
        if (!world.Press(c.text)) std::cerr << fmt::format("line {}: press {}: not visible, nothing happens\n", c.line, host::Clipped(c.text));
        break;
      case ScriptCommand::kRelease: world.ReleaseHeld(); break;
      case ScriptCommand::kTouch:
        player_.Touched();
        touch_ = {c.x, c.y};
        game_.input().PointerDown(touch_);
        Frame();
        break;
      case ScriptCommand::kUntouch:
        game_.input().PointerUp(touch_);
        Frame();
        break;
      case ScriptCommand::kKey:
        // A tap: down for one frame, then up; a held key stays down until its release.
        player_.KeyDown(c.key);
        Frame();
        if (!c.hold) {
          player_.KeyUp(c.key);
          Frame();
        }
        break;
      case ScriptCommand::kKeyUp:
        player_.KeyUp(c.key);
        Frame();
        break;
      case ScriptCommand::kStick:
        stick_ = {c.x, c.y};
        break;
      case ScriptCommand::kScreenshot:
        if (!Screenshot(c.text)) {
          write_failed_ = true;
          return false;
        }
        break;
      case ScriptCommand::kExpectState: {
        const auto states = FlowStates(world);
        for (const auto& s : states)
          if (s == c.text) return true;
        std::string seen;
        for (const auto& s : states) seen += (seen.empty() ? "" : ", ") + s;
        std::cerr << fmt::format("line {}: expect-state {}: the flows are in [{}]\n", c.line, host::Clipped(c.text), seen);
        return false;
      }
    }
    return true;
  }

  const Options& options_;
  Game& game_;
  host::sdl::Backend* backend_;
  AudioCapture* audio_;
  PlayerInput player_;
  double dt_;
  RunStats stats_;
  DemoPlayer demo_;
  host::Vec2 touch_;
  host::Vec2 stick_;
  double next_report_ = 5;
  int64_t drawn_ = 0;  // frames at --fps
  bool write_failed_ = false;  // a file could not be written: the run cannot go on (exit 2)
};

// A start that cannot go on: one line on stderr and, in a window, the same line in a
// message box. Exit code 2.
int StartFailed(const Options& options, const std::string& line) {
  std::cerr << "zedi: " << line << "\n";
  if (!options.headless) host::sdl::ShowErrorBox("ZeDi", line);
  return 2;
}

// The window's place is kept in the store beside the credit, for the next start.
constexpr const char* kPlaceKeys[] = {"Window_X", "Window_Y", "Window_Width", "Window_Height", "Window_Fullscreen"};

std::optional<host::sdl::WindowPlace> StoredPlace(const host::Prefs& prefs) {
  std::optional<int32_t> v[5];
  for (int i = 0; i < 5; ++i) v[i] = prefs.GetInt(kPlaceKeys[i]);
  if (!v[2] || !v[3]) return std::nullopt;
  return host::sdl::WindowPlace{v[0].value_or(0), v[1].value_or(0), *v[2], *v[3], v[4].value_or(0) != 0};
}

void StorePlace(host::Prefs& prefs, const host::sdl::WindowPlace& p) {
  const int32_t v[5] = {p.x, p.y, p.width, p.height, p.fullscreen ? 1 : 0};
  for (int i = 0; i < 5; ++i) prefs.SetInt(kPlaceKeys[i], v[i]);
  prefs.Save();
}

// One window session. Step() is the whole body of a frame (events, the game, drawing), so
// a loop driven by another's callback can run it once a call; pacing is left to the caller.
class WindowLoop {
 public:
  WindowLoop(const Options& options, Game& game, host::sdl::Backend& backend)
      : options_(options), game_(game), backend_(backend), player_(game.world(), game.input()),
        last_(Clock::now()) {
    player_.SetFullscreenToggle([this] { backend_.ToggleFullscreen(); });
    game_.world().BlendSteps(true);  // a display may draw more often than the game steps
  }

  // What the first screen's first step reads, opened only once that screen is on view (the
  // store, in a browser): returns "" when it opened, else the line that ends the start.
  void OpenBeforeFirstStep(std::function<std::string()> open) { before_first_step_ = std::move(open); }
  const std::string& failure() const { return failure_; }

  bool Step() {
    if (before_first_step_) {
      // The first screen on view as it was built, in a frame of its own: the browser shows a
      // picture only once the frame's work is done.
      if (!drawn_) {
        backend_.Draw(game_.world(), game_.resources());
        drawn_ = true;
        return true;
      }
      failure_ = std::exchange(before_first_step_, nullptr)();
      if (!failure_.empty()) return false;
    }
    keys_.clear();
    if (!backend_.PollEvents(game_.input(), keys_)) return false;
    const host::sdl::ControlState& controls = backend_.Controls();
    if (!controls.highlight_input) player_.Touched();
    for (auto k : keys_) {
      held_.set(static_cast<size_t>(k));
      player_.KeyDown(k);
    }
    for (size_t k = 0; k < held_.size(); ++k) {
      if (!held_[k] || controls.held[k]) continue;
      held_.reset(k);
      player_.KeyUp(static_cast<host::sdl::Key>(k));
    }
    const auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (!stepped_) dt = game_.StepSeconds();  // the start-up (painting the art, the store) is no game time
    if (backend_.Minimised() || page_hidden_) {
      // The game's clock stands still while nobody can see it.
      if (!paused_) backend_.PauseAudio(true);
      paused_ = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return !game_.app().QuitRequested();
    }
    if (paused_) backend_.PauseAudio(false);
    paused_ = false;
    // The game's full-screen request is met by the fixed 480 x 854 logical size; a real
    // full screen is the player's choice (--fullscreen, F11).
    backend_.SetNeverSleep(game_.app().NeverSleep());
    // However often the display draws, the game steps at its fixed rate; a stall (dragging
    // the window, a suspended laptop) counts for a bounded time only.
    player_.Frame(std::min(dt, 0.1), controls.stick);
    const int steps = game_.Frame(dt);
    if (steps > 0 && !stepped_) {
      stepped_ = true;
      host::sdl::MarkFirstStep();
    }
    const PhoneCue cue = cues_.Frame(game_.world());
    host::sdl::KeepScreenAwake(cue.awake);
    if (cue.vibrate_ms > 0) host::sdl::Vibrate(cue.vibrate_ms);
    // What moves is drawn between its places before and after the latest step, so a bullet
    // glides at 144 Hz instead of standing still for two or three frames of each step; the
    // lamps change on steps only. A display frame that runs no step and finds nothing in
    // motion would show the same picture again: it is not drawn.
    if (steps > 0 || game_.world().MovedInLastStep() || !keys_.empty() || !drawn_) {
      backend_.SetHighlight(player_.Highlighted());
      // The step blend lags the newest state by under a step; 1 would show it, but jumpily.
      backend_.SetStepBlend(static_cast<float>(game_.StepBlend()));
      backend_.Draw(game_.world(), game_.resources());
      drawn_ = true;
    }
    return !game_.app().QuitRequested();
  }

  // A browser's page hidden or left: paused as a minimised window is, at once (a hidden page
  // gets no more frames), and what the player has is stored as closing the game would.
  void PageVisibility(bool hidden) {
    page_hidden_ = hidden;
    if (!hidden) return;
    if (!paused_) backend_.PauseAudio(true);
    paused_ = true;
    game_.SaveOnQuit();
  }

  // Frames a second allowed now: the display's rate, the player's cap, and 30 unfocused.
  double Rate() const {
    return host::sdl::FramePacer::RateFor(
        {.refresh_hz = backend_.RefreshRate(), .cap_fps = options_.fps_given ? options_.fps : 0,
         .focused = backend_.Focused()});
  }

 private:
  using Clock = std::chrono::steady_clock;
  const Options options_;  // a copy: in a browser the loop outlives the program's start
  Game& game_;
  host::sdl::Backend& backend_;
  PlayerInput player_;
  std::vector<host::sdl::Key> keys_;
  std::bitset<host::sdl::kKeyCount> held_;
  Clock::time_point last_;
  bool paused_ = false;
  bool drawn_ = false;  // a first picture is up
  bool stepped_ = false;  // the game has taken its first step
  bool page_hidden_ = false;
  std::function<std::string()> before_first_step_;
  std::string failure_;
  PhoneCues cues_;
};

// The window's loop owns the game and the backend: in a browser it outlives this call (the
// page's animation frames run it after the program's start has returned), so what is left
// to do at the end is done by the last frame, not after the loop.
// `open_store`, when given, opens the store once the first screen is on view.
int RunWindow(const Options& options, std::unique_ptr<host::sdl::Backend> backend, std::unique_ptr<Game> game,
              std::function<std::string()> open_store) {
  if (!options.fullscreen) {
    if (auto place = StoredPlace(game->prefs())) backend->RestorePlace(*place);
  }
  struct Loop {
    std::unique_ptr<host::sdl::Backend> backend;
    std::unique_ptr<Game> game;  // goes before the backend whose mixer it plays through
    std::unique_ptr<WindowLoop> frames;
    int code = 0;
  };
  auto loop = std::make_shared<Loop>();
  loop->frames = std::make_unique<WindowLoop>(options, *game, *backend);
  if (open_store) loop->frames->OpenBeforeFirstStep(std::move(open_store));
  loop->backend = std::move(backend);
  loop->game = std::move(game);
  host::sdl::OnPageVisibility([loop](bool hidden) { loop->frames->PageVisibility(hidden); });
  host::sdl::RunFrames(
      [loop, options] {
        if (loop->frames->Step()) return true;
        if (!loop->frames->failure().empty()) {
          loop->code = StartFailed(options, loop->frames->failure());
          return false;
        }
        if (auto place = loop->backend->Place()) StorePlace(loop->game->prefs(), *place);
        loop->game->SaveOnQuit();
        return false;
      },
      [loop] { return loop->frames->Rate(); });
  return loop->code;  // in a browser the frames are still to come: 0
}

// The state of a run in one JSON line: what a headless run prints at its end, and what the
// web page's probe answers.
nlohmann::json StateLine(Game& game, const RunStats* stats, int code) {
  // What the file holds, read afresh: the memory's figures may never have reached it.
  const host::Prefs& prefs = game.prefs();
  const auto stored = prefs.Persistent() ? host::Prefs::ReadStoredInt(prefs.Path(), "Korvisa_Credit") : prefs.GetInt("Korvisa_Credit");
  const auto fish = prefs.Persistent() ? host::Prefs::ReadStoredText(prefs.Path(), "MyFish") : prefs.GetString("MyFish");
  nlohmann::json line = {
      {"screen", OpenScreen(game.world())},
      {"table_state", OpenTableState(game.world())},
      {"credit", CreditInMemory(game.world())},
      {"stored_credit", stored ? nlohmann::json(*stored) : nlohmann::json(nullptr)},
      {"stored_fish", fish ? nlohmann::json(*fish) : nlohmann::json(nullptr)},
      {"frames", game.world().FramesRun()},
      {"seconds", game.clock().Now()},
      {"bonus_score", BonusScore()},
      {"happy_rate", HappyRate(game.world())},
      {"saves", prefs.SaveCount()},
      {"failed_saves", prefs.FailedSaveCount()},
      {"saves_pending", prefs.PendingCount() > 0},
  };
  if (stats) {
    line["spins"] = stats->spins();
    line["wins"] = stats->wins();
    line["bonus_rounds"] = stats->bonus_rounds();
    line["exit"] = code;
  }
  return line;
}

}  // namespace

int Run(const Options& options) {
  Script script;
  std::string error;
  if (!options.script.empty() && !LoadScript(options.script, &script, &error)) {
    return StartFailed(options, error);
  }
  const auto data_dir = DataDir(options, &error);
  if (!data_dir) return StartFailed(options, error);
  bool needs_pictures = !options.screenshot.empty();
  for (const auto& c : script.commands) needs_pictures |= c.kind == ScriptCommand::kScreenshot;

  std::unique_ptr<host::sdl::Backend> backend;
  if (!options.headless || needs_pictures) {
    backend = std::make_unique<host::sdl::Backend>(host::sdl::BackendOptions{
        .headless = options.headless, .fullscreen = options.fullscreen, .vsync = options.vsync,
        .audio = !options.headless});
    if (!backend->ok()) return StartFailed(options, backend->error());
  }

  std::unique_ptr<AudioCapture> audio;
  if (!options.audio_out.empty()) {
    audio = std::make_unique<AudioCapture>();
    if (!audio->Open(options.audio_out)) return StartFailed(options, "cannot write " + options.audio_out + ": " + audio->error());
  }

  GameOptions so;
  so.data_dir = *data_dir;
  so.seed = ChooseSeed(options);
  // The game steps at GameOptions' fixed rate in a window and headless alike; --fps sets
  // only how often the loop draws and feeds input.
  so.language = ChooseLanguage(options);
  so.log_to_stderr = !options.headless || options.log;
  so.problems_to_stderr = true;
  so.mixer = backend && !options.headless ? &backend->mixer() : nullptr;
  if (audio) so.mixer = &audio->mixer();
  so.content_dir = ContentDir();
  so.ads_mode = options.ads;
  if (host::sdl::DataFolderHeldElsewhere())
    return StartFailed(options, fmt::format("ZeDi is already running with the data folder {}", so.data_dir));
  auto owned_game = std::make_unique<Game>(so);
  Game& game = *owned_game;
  if (audio) audio->SetResources(&game.resources());
  std::string first = options.open;
  if (first.empty()) first = options.autoplay ? "Prefabs/PlayZeDi_UI02" : kFirstScreen;
  // The loading screen reads the store at its first step only: where the platform says so, it
  // goes on view first. Any other first screen may read it as it is built.
  const bool store_later = !options.headless && first == kFirstScreen && host::sdl::StoreOpensAfterFirstPicture();
  if (!store_later && !game.OpenStore(&error)) return StartFailed(options, error);
  // After SDL's start, which would turn them into window events a headless run never reads.
  host::CatchQuitSignals();
  game.prefs().SetCommitHook(host::sdl::DataFolderCommitted);
  if (!options.headless) game.resources().SetPictureKeep(host::sdl::PagePictureKeep());
  game.app().SetUrlLauncher(!options.headless);
  if (backend) backend->SetLog(&game.log());
  // The loading screen sets this again from the device language; a screen opened
  // directly with --open must speak the same language.
  GsData::LanguageMode = so.language == host::Language::kEnglish ? 1 : 0;
  if (!game.Open(first)) return StartFailed(options, "no screen template \"" + first + "\"");

  if (!options.headless) {
    host::sdl::ExposeToPage({
        .button = [&game](const std::string& name) -> std::optional<host::Vec2> {
          const host::Button* b = game.world().FindVisibleButton(name);
          if (!b) return std::nullopt;
          const host::Vec3 c = b->object().WorldPosition();
          return host::Vec2{c.x, c.y};
        },
        .summary = [&game] { return StateLine(game, nullptr, 0).dump(); },
    });
    std::function<std::string()> open_store;
    if (store_later) open_store = [&game] {
      std::string why;
      return game.OpenStore(&why) ? std::string() : why;
    };
    return RunWindow(options, std::move(backend), std::move(owned_game), std::move(open_store));
  }

  HeadlessRun run(options, game, backend.get(), audio.get());
  int code = run.Execute(script);
  game.SaveOnQuit();
  if (audio && !audio->Close()) {
    std::cerr << "zedi: cannot write " << options.audio_out << ": " << audio->error() << "; nothing was written\n";
    if (code == 0) code = 2;
  }
  nlohmann::json summary = StateLine(game, &run.stats(), code);
  summary["drawn_frames"] = run.drawn();
  summary["highlight"] = run.Highlighted();
  // Where keys or the stick aim the bonus round's cannon, while its marker shows; else null.
  if (run.player().AimShown()) summary["aim"] = {run.player().Aim().x, run.player().Aim().y};
  else summary["aim"] = nullptr;
  std::cout << summary.dump() << std::endl;
  // The summary is the run's answer: one that did not reach its reader is a failed run.
  if (!std::cout) {
    std::cerr << "zedi: cannot write the summary to standard output\n";
    if (code == 0) code = 2;
  }
  return code;
}

}  // namespace zedi
