// Any text as a headless script: the parser never crashes, and either gives commands
// with sane fields or one error line naming the script.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"
#include "tests/fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zedi::Script script;
  std::string error;
  if (zedi::ParseScript(text, "fuzz.script", &script, &error)) {
    for (const auto& c : script.commands) {
      FUZZ_EXPECT(c.line >= 1);
      FUZZ_EXPECT(c.number >= 0);
    }
  } else {
    FUZZ_EXPECT(error.find("fuzz.script") != std::string::npos);
    FUZZ_EXPECT(error.find('\n') == std::string::npos);
  }
  return 0;
}
