// The stored "MyFish" text, any bytes at all, through the real loader on a memory store:
// never a crash, always sixteen counts from 0 to 9999, and saving them gives a value the
// loader reads back to the same counts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/prefs.h"
#include "rules/ZeDiData02.h"
#include "tests/fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Log log(host::Log::Options{.capture = false});
  host::Prefs prefs;
  prefs.SetString("MyFish", std::string(reinterpret_cast<const char*>(data), size));
  std::vector<int32_t> fish(16, 0);
  ZeDiData02::LoadMyFish(prefs, log, fish);
  FUZZ_EXPECT(fish.size() == 16);
  for (int32_t n : fish) FUZZ_EXPECT(n >= 0 && n <= 9999);
  ZeDiData02::SaveMyFish(prefs, log, fish);
  std::vector<int32_t> again(16, 0);
  ZeDiData02::LoadMyFish(prefs, log, again);
  FUZZ_EXPECT(again == fish);
  return 0;
}
