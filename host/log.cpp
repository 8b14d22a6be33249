/*
 * Each line goes two ways: Keep stores its bare text in memory, and a spdlog logger, made only
 * when an option asks for stderr, prints it with time and level. Contains and Count search the
 * stored text.
 */
#include "host/log.h"

#include <algorithm>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace host {

Log::Log() : Log(Options{}) {}

Log::Log(Options options) : options_(options) {
  if (options_.to_stderr || options_.problems_to_stderr) {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_st>();
    logger_ = std::make_shared<spdlog::logger>("zedi", sink);
    logger_->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
    logger_->set_level(options_.to_stderr ? spdlog::level::info : spdlog::level::warn);
  }
}

Log::~Log() = default;

void Log::Keep(std::string_view line) {
  if (!options_.capture) return;
  if (lines_.size() >= options_.capture_limit) {
    // Dropping half at once avoids shifting the whole vector for every new line: at a limit of
    // 200000, the oldest 100000 go.
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() / 2));
  }
  lines_.emplace_back(line);
}

void Log::Info(std::string_view line) {
  Keep(line);
  // Passed as an argument, not as the format, so braces in a line print as they are.
  if (logger_) logger_->info("{}", line);
}

void Log::Warn(std::string_view line) {
  Keep(line);
  if (logger_) logger_->warn("{}", line);
}

void Log::Error(std::string_view line) {
  Keep(line);
  if (logger_) logger_->error("{}", line);
}

bool Log::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

size_t Log::Count(std::string_view line) const {
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace host
