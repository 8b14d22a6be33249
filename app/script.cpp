#include "app/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

#include "app/actions.h"

namespace zedi {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A plain decimal number. strtod rather than from_chars: not every standard library the game
// builds with has the floating-point from_chars. What strtod takes beyond plain decimals
// (a leading "+", hexadecimal) is refused, as from_chars would.
bool Number(const std::string& s, double* out) {
  if (s.empty() || s.front() == '+' || s.find_first_of("xX") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(*out);
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& name, Script* script, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  script->commands.clear();
  auto fail = [&](const std::string& why) {
    *error = fmt::format("{}:{}: {}: \"{}\"", name, line_no, why, raw);
    return false;
  };
  while (std::getline(in, raw)) {
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = raw.substr(0, raw.find('#'));
    const auto w = Words(line);
    if (w.empty()) continue;
    ScriptCommand c{};
    c.line = line_no;
    const std::string& verb = w[0];
    auto need = [&](size_t n) { return w.size() == n + 1; };
    if (verb == "wait") {
      if (!need(1) || !Number(w[1], &c.number) || c.number < 0) return fail("wait takes one number of seconds");
      c.kind = ScriptCommand::kWait;
    } else if (verb == "frames") {
      if (!need(1) || !Number(w[1], &c.number) || c.number < 0 || c.number != std::floor(c.number))
        return fail("frames takes one whole number");
      c.kind = ScriptCommand::kFrames;
    } else if (verb == "click" || verb == "press" || verb == "release") {
      if (!need(1)) return fail(verb + " takes one button name");
      c.kind = verb == "click" ? ScriptCommand::kClick : verb == "press" ? ScriptCommand::kPress : ScriptCommand::kRelease;
      c.text = w[1];
    } else if (verb == "touch") {
      double x = 0, y = 0;
      if (!need(2) || !Number(w[1], &x) || !Number(w[2], &y)) return fail("touch takes two numbers X Y");
      c.kind = ScriptCommand::kTouch;
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
    } else if (verb == "untouch") {
      if (!need(0)) return fail("untouch takes nothing");
      c.kind = ScriptCommand::kUntouch;
    } else if (verb == "screenshot") {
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
      c.kind = verb.ends_with("release") ? ScriptCommand::kKeyUp : ScriptCommand::kKey;
      c.hold = verb.ends_with("hold");
      c.key = *key;
      c.text = w[1];
    } else if (verb == "stick") {
      double x = 0, y = 0;
      if (!need(2) || !Number(w[1], &x) || !Number(w[2], &y) || std::abs(x) > 1 || std::abs(y) > 1)
        return fail("stick takes two numbers X Y from -1 to 1");
      c.kind = ScriptCommand::kStick;
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
    } else {
      return fail(fmt::format("unknown command {}", verb));
    }
    script->commands.push_back(std::move(c));
  }
  return true;
}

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
