/*
 * Turns command-line or web-page arguments into Options, and works out where content and saved
 * data live. Both parsers answer with a ParseResult, marked kExit when the program should stop
 * instead of running. They share WholeProblem and MemberProblem, where an empty string means the
 * value is good, so seed, language and ads mode obey the same rules on both paths. DataDir needs
 * the parsed options; ContentDir depends only on where the program sits.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/actions.h"
#include "app/script.h"
#include "host/numbers.h"
#include "host/sdl/sdl_info.h"

namespace zedi {
namespace {

constexpr std::string_view kLanguages[] = {"en", "zh-TW"};
constexpr std::string_view kAdModes[] = {"fill", "none", "fail", "flaky"};

// Why a value does not read strictly as a whole number in range, or "": what is wanted, and
// what was given (cut short).
std::string WholeProblem(const std::string& v, uint64_t min, uint64_t max, const char* what) {
  if (host::ParseWhole(v, min, max)) return "";
  return fmt::format("takes a whole number{} from {} to {} (plain digits), not \"{}\"", what, min, max, host::Clipped(v));
}

std::string MemberProblem(const std::string& v, std::span<const std::string_view> allowed) {
  if (std::find(allowed.begin(), allowed.end(), v) != allowed.end()) return "";
  return fmt::format("takes one of {}, not \"{}\"", fmt::join(allowed, ", "), host::Clipped(v));
}

// CLI11 takes an empty string from the function as a pass and other text as the error. The lambda
// copies its captures because it runs during parse, long after this call has returned.
CLI::Validator Whole(uint64_t min, uint64_t max, const char* what) {
  return CLI::Validator([=](std::string& v) { return WholeProblem(v, min, max, what); }, "N");
}

// The span is copied but not the names it points to, so the array must outlive the parse, as the
// constexpr lists above do. For kLanguages the help shows {en,zh-TW}.
CLI::Validator Member(std::span<const std::string_view> allowed) {
  return CLI::Validator([allowed](std::string& v) { return MemberProblem(v, allowed); },
                        fmt::format("{{{}}}", fmt::join(allowed, ",")));
}

// Here the unit follows "a number of ", so it has no leading space, while Whole needs one: " of
// frames" reads "takes a whole number of frames from 1 to ...".
CLI::Validator Real(double min, double max, const char* what) {
  return CLI::Validator(
      [=](std::string& v) -> std::string {
        if (host::ParseReal(v, min, max)) return "";
        return fmt::format("takes a number of {} from {} to {}, not \"{}\"", what, min, max, host::Clipped(v));
      },
      "N");
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  CLI::App app{"ZeDi: a light-ring fruit machine", "zedi"};
  app.footer("\n" + BindingsHelp());
  bool version = false;
  app.add_option("--lang", o.lang, "Text language (default: the device language)")->check(Member(kLanguages));
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  app.add_option("--data-dir", o.data_dir, "Folder of the preferences file")->type_name("DIR");
  // Numbers are bound to strings so that the validators judge the raw text; they are converted
  // only after the whole line has parsed.
  std::string seed, frames_text, seconds_text, fps;
  app.add_option("--seed", seed, "Seed of the random source")->type_name("N")
      ->check(Whole(0, UINT64_MAX, ""));
  app.add_option("--ads", o.ads, "Offline ad networks: fill, none, fail or flaky")->check(Member(kAdModes));
  auto* headless = app.add_flag("--headless", o.headless, "No window: draw offscreen, for scripts and screenshots");
  auto* frames = app.add_option("--frames", frames_text, "Frames to run (headless)")->type_name("N")
      ->check(Whole(1, kMaxFrames, " of frames"));
  auto* seconds = app.add_option("--seconds", seconds_text, "Game seconds to run (headless)")->type_name("T")
      ->check(Real(1e-3, kMaxSeconds, "seconds"));
  // Giving both lengths is a parse error, so at most one of them is set from the line.
  frames->excludes(seconds);
  auto* fps_option = app.add_option("--fps", fps, "Frames drawn per second (the game steps at 60 whatever it is): headless the drawing and input rate, in a window a cap below the display's")
      ->type_name("N")->check(Real(1, 1000, "frames a second"));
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
  // This is an ordinary flag looked at after the parse, so a bad option beside --version still
  // ends with code 2.
  if (version) {
    std::cout << "zedi " << ZEDI_VERSION << " (" << host::sdl::VersionText() << ")\n";
    result.kind = ParseResult::kExit;
    return result;
  }
  // Every number was checked above, so these conversions hold.
  o.vsync = vsync == "on";
  // Empty text means no seed was given. The seed_given flag lets an explicit seed be told from the
  // default even when the two are equal.
  if (!seed.empty()) {
    o.seed = *host::ParseWhole(seed, 0, UINT64_MAX);
    o.seed_given = true;
  }
  // The dereferenced option tests whether it appeared on the line, not what its value is.
  if (*frames) o.frames = static_cast<int64_t>(*host::ParseWhole(frames_text, 1, kMaxFrames));
  if (*seconds) o.seconds = *host::ParseReal(seconds_text, 1e-3, kMaxSeconds);
  if (*fps_option) {
    o.fps = *host::ParseReal(fps, 1, 1000);
    o.fps_given = true;
  }
  return result;
}

// Reads strict name and value pairs: "--seed 7 --lang en" takes two rounds, at i = 1 and i = 3.
// The first problem ends the parse with code 2.
ParseResult ParsePageArguments(int argc, char** argv) {
  ParseResult result;
  Options& o = result.options;
  auto refuse = [&result](const std::string& why) {
    std::cerr << "zedi: " << why << "\n";
    result.kind = ParseResult::kExit;
    result.exit_code = 2;
    return result;
  };
  std::vector<std::string> seen;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    // Keep this list in step with the branches below: a name added only here would fall through to
    // the last else and be read as a seed.
    const bool known = name == "--data-dir" || name == "--lang" || name == "--seed" || name == "--open" || name == "--ads";
    if (!known) return refuse(fmt::format("the page cannot pass \"{}\"", host::Clipped(name)));
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return refuse(name + " given twice");
    seen.push_back(name);
    if (i + 1 >= argc) return refuse(name + " needs a value");
    // The next argument is the value whatever it looks like, so "--lang --seed" is refused because
    // "--seed" is no language.
    const std::string value = argv[i + 1];
    std::string problem;
    if (name == "--data-dir") {
      o.data_dir = value;
    } else if (name == "--open") {
      o.open = value;
    } else if (name == "--lang") {
      problem = MemberProblem(value, kLanguages);
      // Stored before the problem is looked at; a bad value still ends in kExit below, and main
      // then never uses the options.
      o.lang = value;
    } else if (name == "--ads") {
      problem = MemberProblem(value, kAdModes);
      o.ads = value;
    } else {  // --seed
      problem = WholeProblem(value, 0, UINT64_MAX, "");
      if (problem.empty()) {
        o.seed = *host::ParseWhole(value, 0, UINT64_MAX);
        o.seed_given = true;
      }
    }
    if (!problem.empty()) return refuse(name + ": " + problem);
  }
  return result;
}

std::string ContentDir() {
  namespace fs = std::filesystem;
  // The error_code overloads report failure without throwing, so an unreadable link simply leads
  // to the empty result.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two steps up from the program: /opt/zedi/bin/zedi looks in /opt/zedi/share/zedi/content.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "zedi" / "content";
    if (fs::is_directory(installed, ec)) return installed.string();
    // A program still in the build tree it was linked in reads the source's content.
    if (fs::equivalent(exe.parent_path(), fs::path(ZEDI_BUILD_DIR), ec)) return ZEDI_CONTENT_DIR;
  }
  return "";
}

// Tries --data-dir, then XDG_DATA_HOME, then HOME. The option is taken as given, even when
// relative. On failure the reason is written through error, which must not be null.
std::optional<std::string> DataDir(const Options& options, std::string* error) {
  if (!options.data_dir.empty()) return options.data_dir;
  // The base directory rules: a variable that is unset, empty or relative is ignored.
  auto absolute = [&](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    // An empty variable fails this test too, since its first character is the terminator.
    if (!v || v[0] != '/') return std::nullopt;
    return std::string(v);
  };
  // XDG_DATA_HOME=/data gives /data/zedi, while HOME=/home/me gives /home/me/.local/share/zedi.
  // The folder is only named here, not created.
  if (auto xdg = absolute("XDG_DATA_HOME")) return *xdg + "/zedi";
  if (auto home = absolute("HOME")) return *home + "/.local/share/zedi";
  // A folder relative to wherever the game was started would be a new player at each place.
  const char* home = std::getenv("HOME");
  *error = fmt::format("no data folder: HOME is {} and XDG_DATA_HOME is not an absolute path; set HOME (or "
                       "XDG_DATA_HOME) to an absolute folder, or give --data-dir DIR",
                       !home || !*home ? "not set" : "not an absolute path");
  return std::nullopt;
}

}  // namespace zedi
