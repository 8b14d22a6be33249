/*
 * Picks the argument parser for the platform, then returns its exit code or runs the game.
 */
#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  const zedi::ParseResult parsed = zedi::ParsePageArguments(argc, argv);
#else
  const zedi::ParseResult parsed = zedi::ParseCommandLine(argc, argv);
#endif
  if (parsed.kind == zedi::ParseResult::kExit) return parsed.exit_code;
  return zedi::Run(parsed.options);
}
