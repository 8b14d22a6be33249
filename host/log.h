#pragma once
// The debug log (spdlog underneath). Every line can also be kept in memory so tests and
// the headless runner can read what the game said.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog { class logger; }

namespace host {

class Log {
 public:
  struct Options {
    bool to_stderr = false;  // echo lines to stderr (the game does, tests do not)
    bool problems_to_stderr = false;  // echo only warnings and errors to stderr
    bool capture = true;     // keep lines in memory for Lines()
    size_t capture_limit = 200000;  // oldest lines are dropped past this
  };
  Log();
  explicit Log(Options options);
  ~Log();

  void Info(std::string_view line);   // a game log line
  void Warn(std::string_view line);
  void Error(std::string_view line);

  const std::vector<std::string>& Lines() const { return lines_; }  // captured messages
  bool Contains(std::string_view line) const;   // an exact captured line
  size_t Count(std::string_view line) const;    // how many captured lines equal it
  void ClearCapture() { lines_.clear(); }

 private:
  void Keep(std::string_view line);
  Options options_;
  std::shared_ptr<spdlog::logger> logger_;
  std::vector<std::string> lines_;
};

}  // namespace host
