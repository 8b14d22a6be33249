#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  const zedi::ParseResult parsed = zedi::ParseCommandLine(argc, argv);
  if (parsed.kind == zedi::ParseResult::kExit) return parsed.exit_code;
  return zedi::Run(parsed.options);
}
