#pragma once
// Problems the backend reports once each: a missing font, a sprite that would not load.

#include <set>
#include <string>

namespace host {
class Log;
}

namespace host::sdl {

class Warnings {
 public:
  void SetLog(Log* log) { log_ = log; }                    // nullptr: stderr
  void Once(const std::string& key, const std::string& line);  // said again for the same key: nothing
  bool Said(const std::string& key) const { return said_.count(key) > 0; }

 private:
  Log* log_ = nullptr;
  std::set<std::string> said_;
};

}  // namespace host::sdl
