#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/game_state.h"
#include "app/run_stats.h"
#include "app/script.h"
#include "app/game.h"
#include "host/sdl/backend.h"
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

// The demo player: stakes every slot, keeps auto-play on, closes ads when it may, and
// shoots its way through a bonus round.
void AutoplayStep(host::World& world, host::Input& input, double now) {
  if (world.Click("BTN_AdClose") || world.Click("BTN_AdSkip")) return;
  if (world.Find("DodevIvuz_UI")) {
    // In the bonus round: hold the cannon's fire and sweep it across the sea, then leave.
    if (world.Click("BTN_Exit")) return;
    const host::Vec2 aim{240 + 180 * static_cast<float>(std::sin(now * 0.7)), 600};
    if (!input.Touching()) input.PointerDown(aim);
    input.PointerMove(aim);
    return;
  }
  if (input.Touching()) input.PointerUp(input.TouchPosition());
  if (TableState() != "PA_Play") return;
  if (PlayZeDiGame02::TotalBet == 0) world.Click("BTN_BetAll");
  if (PlayZeDiGame02::TotalBet > 0) world.Click("MyBtn_Auto");
}

class HeadlessRun {
 public:
  HeadlessRun(const Options& options, Game& game, host::sdl::Backend* backend)
      : options_(options), game_(game), backend_(backend), dt_(1.0 / options.fps) {}

  // Runs the script (if any), then the asked frames or seconds. Returns the exit code.
  int Execute(const Script& script) {
    for (const ScriptCommand& c : script.commands) {
      if (!Do(c)) return 1;
    }
    if (options_.frames) Frames(*options_.frames);
    if (options_.seconds) Wait(*options_.seconds);
    if (script.commands.empty() && !options_.frames && !options_.seconds) Frames(600);
    if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) return 2;
    return 0;
  }

  void Frame() {
    if (options_.autoplay) AutoplayStep(game_.world(), game_.input(), game_.clock().Now());
    game_.Frame(dt_);
    stats_.Scan(game_.log());
    if (options_.autoplay) ReportProgress();
  }

  const RunStats& stats() const { return stats_; }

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
    if (!backend_->SaveScreenshot(file)) {
      std::cerr << "zedi: cannot write screenshot " << file << "\n";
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
        if (!world.Click(c.text)) std::cerr << fmt::format("line {}: click {}: not visible, nothing happens\n", c.line, c.text);
        break;
      case ScriptCommand::kPress:
        if (!world.Press(c.text)) std::cerr << fmt::format("line {}: press {}: not visible, nothing happens\n", c.line, c.text);
        break;
      case ScriptCommand::kRelease: world.ReleaseHeld(); break;
      case ScriptCommand::kTouch:
        touch_ = {c.x, c.y};
        game_.input().PointerDown(touch_);
        Frame();
        break;
      case ScriptCommand::kUntouch:
        game_.input().PointerUp(touch_);
        Frame();
        break;
      case ScriptCommand::kScreenshot:
        if (!Screenshot(c.text)) return false;
        break;
      case ScriptCommand::kExpectState: {
        const auto states = FlowStates(world);
        for (const auto& s : states)
          if (s == c.text) return true;
        std::string seen;
        for (const auto& s : states) seen += (seen.empty() ? "" : ", ") + s;
        std::cerr << fmt::format("line {}: expect-state {}: the flows are in [{}]\n", c.line, c.text, seen);
        return false;
      }
    }
    return true;
  }

  const Options& options_;
  Game& game_;
  host::sdl::Backend* backend_;
  double dt_;
  RunStats stats_;
  host::Vec2 touch_;
  double next_report_ = 5;
};

// Maps the desktop keys onto the buttons a player would press.
void PressKey(host::sdl::Key key, host::World& world, host::sdl::Backend& backend) {
  using host::sdl::Key;
  switch (key) {
    case Key::kSpace:
      if (!world.Click("BTN_WinScore")) world.Click("BTN_Start");
      break;
    case Key::kDigit1: case Key::kDigit2: case Key::kDigit3: case Key::kDigit4:
    case Key::kDigit5: case Key::kDigit6: case Key::kDigit7: case Key::kDigit8:
      world.Click(fmt::format("BTN_Bet_{}", static_cast<int>(key) - static_cast<int>(Key::kDigit1)));
      break;
    case Key::kA: world.Click("BTN_BetAll"); break;
    case Key::kB: world.Click("BTN_Big"); break;
    case Key::kS: world.Click("BTN_Small"); break;
    case Key::kEscape: world.Click("BTN_GameExit"); break;
    case Key::kM: world.Click("BTN_SetSound"); break;
    case Key::kF11: backend.ToggleFullscreen(); break;
  }
}

// One pass of the window loop: the device's events, one game frame and its picture. The
// desktop's loop and the browser's animation frames both run it.
class WindowFrames {
 public:
  enum class Step { kDrawn, kHidden, kQuit };
  WindowFrames(Game& game, host::sdl::Backend& backend) : game_(game), backend_(backend) {}

  Step Frame() {
    if (game_.app().QuitRequested()) return Step::kQuit;
    keys_.clear();
    if (!backend_.PollEvents(game_.input(), keys_)) return Step::kQuit;
    for (auto k : keys_) PressKey(k, game_.world(), backend_);
    const auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (backend_.Minimised()) {
      // The game's clock stands still while nobody can see it.
      if (!paused_) backend_.PauseAudio(true);
      paused_ = true;
      return Step::kHidden;
    }
    if (paused_) backend_.PauseAudio(false);
    paused_ = false;
    // The game's full-screen request is met by the fixed 480 x 854 logical size; a real
    // full screen is the player's choice (--fullscreen, F11).
    backend_.SetNeverSleep(game_.app().NeverSleep());
    if (dt > 0.1) dt = 0.1;  // a stall (dragging the window) must not jump the game
    game_.Frame(dt);
    backend_.Draw(game_.world(), game_.resources());
    return Step::kDrawn;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Game& game_;
  host::sdl::Backend& backend_;
  Clock::time_point last_ = Clock::now();
  std::vector<host::sdl::Key> keys_;
  bool paused_ = false;
};

// The window's loop owns the game and the backend: in a browser it outlives this call (the
// page's animation frames run it after the program's start has returned).
int RunWindow(std::unique_ptr<host::sdl::Backend> backend, std::unique_ptr<Game> game) {
  struct Loop {
    std::unique_ptr<host::sdl::Backend> backend;
    std::unique_ptr<Game> game;  // goes before the backend whose mixer it plays through
    WindowFrames frames;
  };
  WindowFrames frames(*game, *backend);
  auto loop = std::make_shared<Loop>(Loop{std::move(backend), std::move(game), frames});
  host::sdl::RunFrames([loop] {
    const WindowFrames::Step step = loop->frames.Frame();
    if (step == WindowFrames::Step::kHidden) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return step != WindowFrames::Step::kQuit;
  });
  return 0;
}

// The state of a run in one JSON line: what a headless run prints at its end, and what the
// web page's probe answers.
nlohmann::json StateLine(Game& game, const RunStats* stats, int code) {
  const auto stored = game.prefs().GetInt("Korvisa_Credit");
  nlohmann::json line = {
      {"screen", OpenScreen(game.world())},
      {"table_state", OpenTableState(game.world())},
      {"credit", CreditInMemory(game.world())},
      {"stored_credit", stored ? nlohmann::json(*stored) : nlohmann::json(nullptr)},
      {"frames", game.world().FramesRun()},
      {"seconds", game.clock().Now()},
      {"bonus_score", BonusScore()},
      {"happy_rate", HappyRate(game.world())},
      {"saves", game.prefs().SaveCount()},
      {"failed_saves", game.prefs().FailedSaveCount()},
  };
  if (stats) {
    line["spins"] = stats->spins();
    line["wins"] = stats->wins();
    line["bonus_rounds"] = stats->bonus_rounds();
    line["exit"] = code;
  }
  return line;
}

// A start that cannot go on: one line on stderr and, in a window, the same line in a
// message box. Exit code 2.
int StartFailed(const Options& options, const std::string& line) {
  std::cerr << "zedi: " << line << "\n";
  if (!options.headless) host::sdl::ShowErrorBox("ZeDi", line);
  return 2;
}

}  // namespace

int Run(const Options& options) {
  Script script;
  std::string error;
  if (!options.script.empty() && !LoadScript(options.script, &script, &error)) {
    return StartFailed(options, error);
  }
  bool needs_pictures = !options.screenshot.empty();
  for (const auto& c : script.commands) needs_pictures |= c.kind == ScriptCommand::kScreenshot;

  std::unique_ptr<host::sdl::Backend> backend;
  if (!options.headless || needs_pictures) {
    backend = std::make_unique<host::sdl::Backend>(host::sdl::BackendOptions{
        .headless = options.headless, .fullscreen = options.fullscreen, .audio = !options.headless});
    if (!backend->ok()) return StartFailed(options, backend->error());
  }

  GameOptions so;
  so.data_dir = DataDir(options);
  so.seed = ChooseSeed(options);
  so.fixed_fps = options.headless ? options.fps : 0;
  so.language = ChooseLanguage(options);
  so.log_to_stderr = !options.headless || options.log;
  so.problems_to_stderr = true;
  so.mixer = backend && !options.headless ? &backend->mixer() : nullptr;
  so.content_dir = ZEDI_CONTENT_DIR;
  so.ads_mode = options.ads;
  if (host::sdl::DataFolderHeldElsewhere())
    return StartFailed(options, fmt::format("ZeDi is already running with the data folder {}", so.data_dir));
  auto owned_game = std::make_unique<Game>(so);
  Game& game = *owned_game;
  if (!game.OpenStore(&error)) return StartFailed(options, error);
  game.prefs().SetCommitHook(host::sdl::DataFolderCommitted);
  game.app().SetUrlLauncher(!options.headless);
  if (backend) backend->SetLog(&game.log());
  // The loading screen sets this again from the device language; a screen opened
  // directly with --open must speak the same language.
  GsData::LanguageMode = so.language == host::Language::kEnglish ? 1 : 0;
  std::string first = options.open;
  if (first.empty()) first = options.autoplay ? "Prefabs/PlayZeDi_UI02" : kFirstScreen;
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
    return RunWindow(std::move(backend), std::move(owned_game));
  }

  HeadlessRun run(options, game, backend.get());
  const int code = run.Execute(script);
  const nlohmann::json summary = StateLine(game, &run.stats(), code);
  std::cout << summary.dump() << std::endl;
  return code;
}

}  // namespace zedi
