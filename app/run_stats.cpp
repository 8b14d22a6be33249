#include "app/run_stats.h"

#include "host/log.h"

namespace zedi {

void RunStats::Scan(const host::Log& log) {
  const auto& lines = log.Lines();
  if (seen_ > lines.size()) seen_ = 0;  // the capture dropped old lines
  for (; seen_ < lines.size(); ++seen_) Line(lines[seen_]);
}

void RunStats::Line(const std::string& line) {
  const auto arrow = line.find("-->");
  if (arrow == std::string::npos) return;
  const std::string from = line.substr(0, arrow), to = line.substr(arrow + 3);
  if (to == "PA_RunLight") ++spins_;
  if (from == "PA_RunLight" && to == "PA_Compare") ++wins_;
  if (to == "PA_DodevIvuz_0") ++bonus_rounds_;
}

}  // namespace zedi
