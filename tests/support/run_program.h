#pragma once
// Runs the `zedi` program as a child process, for end-to-end tests.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zedi::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string out, err;
  nlohmann::json summary;  // the last stdout line parsed as JSON, or null
};

// What the child's environment changes: a variable set to a value, or unset (nullopt).
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// argv without the program; `script_text`, when not empty, is written to a file and
// passed with --script. `env` changes the child's environment; `cwd`, when not empty, is
// the folder it starts in.
ProgramResult RunZedi(const std::vector<std::string>& args, const std::string& script_text = "",
                      const EnvChanges& env = {}, const std::string& cwd = "");

}  // namespace zedi::testing
