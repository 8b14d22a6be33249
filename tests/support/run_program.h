#pragma once
// Runs the `zedi` program as a child process, for end-to-end tests.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zedi::testing {

struct ProgramResult {
  int exit_code = -1;
  std::string out, err;
  nlohmann::json summary;  // the last stdout line parsed as JSON, or null
};

// argv without the program; `script_text`, when not empty, is written to a file and
// passed with --script.
ProgramResult RunZedi(const std::vector<std::string>& args, const std::string& script_text = "");

}  // namespace zedi::testing
