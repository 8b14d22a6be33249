#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/sdl/sdl_info.h"

namespace zedi {
namespace {

constexpr const char* kKeys =
    "Keys (beside the mouse):\n"
    "  Space   start a spin, or collect a win\n"
    "  1 .. 8  add one to that bet slot\n"
    "  A       fill all slots (again: clear them)\n"
    "  B / S   gamble the win on Big / Small\n"
    "  Esc     ask to leave the table\n"
    "  M       sound on or off\n"
    "  F11     full screen\n";

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App app{"ZeDi: a light-ring fruit machine", "zedi"};
  app.footer(std::string("\n") + kKeys);
  bool version = false;
  app.add_option("--lang", o.lang, "Text language (default: the device language)")->check(CLI::IsMember({"en", "zh-TW"}));
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  app.add_option("--data-dir", o.data_dir, "Folder of the preferences file")->type_name("DIR");
  app.add_option("--seed", o.seed, "Seed of the random source")->each([&](const std::string&) { o.seed_given = true; });
  app.add_option("--ads", o.ads, "Offline ad networks: fill, none, fail or flaky")->check(CLI::IsMember({"fill", "none", "fail", "flaky"}));
  auto* headless = app.add_flag("--headless", o.headless, "No window: draw offscreen, for scripts and screenshots");
  auto* frames = app.add_option("--frames", "Frames to run (headless)")->type_name("N")->check(CLI::PositiveNumber);
  auto* seconds = app.add_option("--seconds", "Game seconds to run (headless)")->type_name("T")->check(CLI::PositiveNumber);
  frames->excludes(seconds);
  app.add_option("--fps", o.fps, "Frames per second (headless: the virtual rate)")->type_name("N")->check(CLI::Range(1.0, 1000.0));
  app.add_option("--script", o.script, "Run the commands of FILE")->type_name("FILE")->check(CLI::ExistingFile);
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame")->type_name("FILE.png");
  app.add_option("--audio-out", o.audio_out, "Headless: write the game's mixed sound to FILE (44100 Hz, 16-bit stereo)")
      ->type_name("FILE.wav")->needs(headless);
  app.add_option("--open", o.open, "Start on this template instead of the first screen")->type_name("TEMPLATE");
  app.add_flag("--autoplay", o.autoplay, "Headless demo: stake all slots and spin on auto-play");
  app.add_flag("--log", o.log, "Echo the whole debug log to stderr (headless too)");
  app.add_flag("--version", version, "Print the version and exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    result.kind = ParseResult::kExit;
    return result;
  } catch (const CLI::ParseError& e) {
    // One line naming what was wrong, before anything touches the store.
    std::cerr << "zedi: " << e.what() << "\n";
    result.kind = ParseResult::kExit;
    result.exit_code = 2;
    return result;
  }
  if (version) {
    std::cout << "zedi " << ZEDI_VERSION << " (" << host::sdl::VersionText() << ")\n";
    result.kind = ParseResult::kExit;
    return result;
  }
  if (*frames) o.frames = frames->as<int64_t>();
  if (*seconds) o.seconds = seconds->as<double>();
  return result;
}

std::string DataDir(const Options& options) {
  if (!options.data_dir.empty()) return options.data_dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zedi";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zedi";
  return ".zedi";
}

}  // namespace zedi
