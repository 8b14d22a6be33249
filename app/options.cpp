#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/actions.h"
#include "host/sdl/sdl_info.h"

namespace zedi {
namespace {

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App app{"ZeDi: a light-ring fruit machine", "zedi"};
  app.footer("\n" + BindingsHelp());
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
  app.add_option("--fps", o.fps, "Frames drawn per second (the game steps at 60 whatever it is): headless the drawing and input rate, in a window a cap below the display's")
      ->type_name("N")->check(CLI::Range(1.0, 1000.0))->each([&](const std::string&) { o.fps_given = true; });
  std::string vsync = "on";
  app.add_option("--vsync", vsync, "on, or off to measure (frames stay capped)")->check(CLI::IsMember({"on", "off"}));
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
  o.vsync = vsync == "on";
  if (*frames) o.frames = frames->as<int64_t>();
  if (*seconds) o.seconds = seconds->as<double>();
  return result;
}

std::string ContentDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = exe.parent_path().parent_path() / "share" / "zedi" / "content";
    if (fs::is_directory(installed, ec)) return installed.string();
    // A program still in the build tree it was linked in reads the source's content.
    if (fs::equivalent(exe.parent_path(), fs::path(ZEDI_BUILD_DIR), ec)) return ZEDI_CONTENT_DIR;
  }
  return "";
}

std::string DataDir(const Options& options) {
  if (!options.data_dir.empty()) return options.data_dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zedi";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zedi";
  return ".zedi";
}

}  // namespace zedi
