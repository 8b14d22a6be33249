/*
 * Turns script text into a list of commands, checked in full before any of them is used.
 * LoadScript reads the file whole and hands it to ParseScript, which takes a line at a time, cuts
 * the comment, splits the rest with Words and picks a branch by the first word. A branch checks
 * the argument count and values, then fills one ScriptCommand. The first bad line ends the parse
 * through the fail lambda, so errors after it go unreported.
 */
#include "app/script.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

#include "app/actions.h"
#include "host/numbers.h"

namespace zedi {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// Text with only blanks and comments succeeds with no commands. After a failure the commands from
// earlier lines remain in script, so use it only on true.
bool ParseScript(const std::string& text, const std::string& name, Script* script, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  script->commands.clear();
  auto fail = [&](const std::string& why) {
    // The line is shown once and cut to a line's width: a script line may be megabytes.
    *error = fmt::format("{}:{}: {}: \"{}\"", name, line_no, why, host::Clipped(raw));
    return false;
  };
  while (std::getline(in, raw)) {
    ++line_no;
    // Words would skip the '\r' as white space, but fail quotes raw, so it must go from there.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // The cut falls at the first '#' even inside a word: "click A#1" becomes "click A".
    std::string line = raw.substr(0, raw.find('#'));
    const auto w = Words(line);
    if (w.empty()) continue;
    ScriptCommand c{};
    c.line = line_no;
    const std::string& verb = w[0];
    // Counts the words after the verb: "touch 10 20" has three words, so need(2) holds. Test it
    // before reading w[1] or w[2], which may not exist.
    auto need = [&](size_t n) { return w.size() == n + 1; };
    if (verb == "wait") {
      const auto seconds = need(1) ? host::ParseReal(w[1], 0, kMaxSeconds) : std::nullopt;
      if (!seconds) return fail(fmt::format("wait takes one number of seconds from 0 to {}", kMaxSeconds));
      c.number = *seconds;
      c.kind = ScriptCommand::kWait;
    } else if (verb == "frames") {
      const auto frames = need(1) ? host::ParseWhole(w[1], 0, kMaxFrames) : std::nullopt;
      if (!frames) return fail(fmt::format("frames takes one whole number from 0 to {}", kMaxFrames));
      c.number = static_cast<double>(*frames);
      c.kind = ScriptCommand::kFrames;
    } else if (verb == "click" || verb == "press" || verb == "release") {
      if (!need(1)) return fail(verb + " takes one button name");
      c.kind = verb == "click" ? ScriptCommand::kClick : verb == "press" ? ScriptCommand::kPress : ScriptCommand::kRelease;
      c.text = w[1];
    } else if (verb == "touch") {
      // Any point is allowed (off the screen touches nothing), as long as a float holds it.
      const auto x = need(2) ? host::ParseReal(w[1], -1e6, 1e6) : std::nullopt;
      const auto y = need(2) ? host::ParseReal(w[2], -1e6, 1e6) : std::nullopt;
      if (!x || !y) return fail("touch takes two numbers X Y");
      c.kind = ScriptCommand::kTouch;
      c.x = static_cast<float>(*x);
      c.y = static_cast<float>(*y);
    } else if (verb == "untouch") {
      if (!need(0)) return fail("untouch takes nothing");
      c.kind = ScriptCommand::kUntouch;
    } else if (verb == "screenshot") {
      // The size test comes first so that substr cannot start before the word; it also refuses a
      // bare ".png".
      if (!need(1) || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png") return fail("screenshot takes one FILE.png");
      c.kind = ScriptCommand::kScreenshot;
      c.text = w[1];
    } else if (verb == "expect-state") {
      if (!need(1)) return fail("expect-state takes one state name");
      c.kind = ScriptCommand::kExpectState;
      c.text = w[1];
    } else if (verb == "key" || verb == "key-hold" || verb == "key-release" || verb == "pad" || verb == "pad-hold" ||
               verb == "pad-release") {
      const bool pad = verb.starts_with("pad");
      const auto key = need(1) ? (pad ? PadButtonNamed(w[1]) : KeyNamed(w[1])) : std::nullopt;
      if (!key) return fail(pad ? verb + " takes one button: a, b, x, y, back, start, lb, rb, up, down, left, right"
                                : verb + " takes one key: space, 1 .. 8, a, b, s, t, esc, m, f11, up, down, left, right, enter");
      // Three verbs share two kinds: "pad" gives kKey, "pad-hold" gives kKey with hold set, and
      // "pad-release" gives kKeyUp.
      c.kind = verb.ends_with("release") ? ScriptCommand::kKeyUp : ScriptCommand::kKey;
      c.hold = verb.ends_with("hold");
      c.key = *key;
      c.text = w[1];
    } else if (verb == "stick") {
      const auto x = need(2) ? host::ParseReal(w[1], -1, 1) : std::nullopt;
      const auto y = need(2) ? host::ParseReal(w[2], -1, 1) : std::nullopt;
      if (!x || !y) return fail("stick takes two numbers X Y from -1 to 1");
      c.kind = ScriptCommand::kStick;
      c.x = static_cast<float>(*x);
      c.y = static_cast<float>(*y);
    } else {
      return fail("unknown command");
    }
    script->commands.push_back(std::move(c));
  }
  return true;
}

// A file that cannot be opened leaves script as it was, while a bad line has already cleared the
// old commands.
bool LoadScript(const std::string& file, Script* script, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = fmt::format("{}: cannot read the script", file);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), file, script, error);
}

}  // namespace zedi
