#include "host/sdl/warnings.h"

#include <cstdio>

#include "host/log.h"

namespace host::sdl {

void Warnings::Once(const std::string& key, const std::string& line) {
  if (!said_.insert(key).second) return;
  if (log_)
    log_->Warn(line);
  else
    std::fprintf(stderr, "zedi: %s\n", line.c_str());
}

}  // namespace host::sdl
