#pragma once
// The command line of `zedi`.

#include <cstdint>
#include <optional>
#include <string>

namespace zedi {

struct Options {
  std::string lang;            // "en", "zh-TW" or "" (the device language)
  bool fullscreen = false;
  std::string data_dir;        // "" = $XDG_DATA_HOME/zedi (or ~/.local/share/zedi)
  uint64_t seed = 0;           // 0 = from the time of day
  bool seed_given = false;
  std::string ads = "fill";    // fill, none, fail, flaky
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  double fps = 60;              // drawn frames a second: headless the virtual rate; window: a cap when given
  bool fps_given = false;
  bool vsync = true;           // --vsync off: presenting does not wait (the frame cap still holds)
  std::string script;
  std::string screenshot;      // written at the end of the run
  std::string audio_out;       // headless: the mixed sound of the whole run, a WAV file
  std::string open;            // first template instead of the start-up screen
  bool autoplay = false;       // headless demo: stake and spin by itself
  bool log = false;            // every log line to stderr, headless too
};

struct ParseResult {
  enum Kind { kRun, kExit } kind = kRun;
  int exit_code = 0;           // for kExit: 0 after --help/--version, 2 after a bad option
  Options options;
};

// Parses argv; on --help, --version or an error prints what it must and returns kExit.
ParseResult ParseCommandLine(int argc, char** argv);

// The arguments a web page passes from its address (--data-dir, --lang, --seed, --open and
// --ads, each at most once and with a value), checked as the command line checks them, with
// no command line parser: a browser would compile and run one at every start. A refused
// argument prints one line and returns kExit with code 2; anything else the page cannot pass.
ParseResult ParsePageArguments(int argc, char** argv);

// The folder of files that override painted art and synthesised sound: share/zedi/content
// beside the program's own folder (any install prefix, or a moved folder), or in a build
// tree the source's content folder; "" when neither exists.
std::string ContentDir();

// The data folder for the options: --data-dir, else $XDG_DATA_HOME/zedi, else
// $HOME/.local/share/zedi, each variable only when it holds an absolute path. nullopt, with a
// one-line error saying which variable to set, when none does.
std::optional<std::string> DataDir(const Options& options, std::string* error);

}  // namespace zedi
