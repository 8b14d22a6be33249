// Deciphers fuzzed text. DecryptDES must hand back either its input or ASCII plaintext
// shorter than the ciphertext; enciphering any text must decipher to its ASCII form.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "tests/fuzz/fuzz_checks.h"
#include "util/DataTransform.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int mode = in.ConsumeIntegralInRange<int>(0, 3);
  // Mostly a usable key, so the fuzzer gets past the key check into hex and padding.
  const std::string key = mode == 3 ? in.ConsumeRandomLengthString(12) : in.ConsumeBytesAsString(8);
  const std::string iv = in.ConsumeBytesAsString(8);
  const std::string rest = in.ConsumeRemainingBytesAsString();

  switch (mode) {
    case 0:
    case 3: {  // any text as the hex string
      const std::string plain = DataTransform::DecryptDES(rest, key, iv);
      FUZZ_EXPECT(plain == rest || (IsAscii(plain) && plain.size() < rest.size() / 2));
      break;
    }
    case 1: {  // well-formed hex of any ciphertext bytes: exercises the length and padding checks
      const std::string hex = Hex(rest);
      const std::string plain = DataTransform::DecryptDES(hex, key, iv);
      FUZZ_EXPECT(plain == hex || (IsAscii(plain) && plain.size() < rest.size()));
      break;
    }
    default: {  // any text round-trips as ASCII
      const std::string cipher = DataTransform::EncryptDES(rest, key, iv);
      if (cipher == rest) break;  // refused key or vector
      const std::string plain = DataTransform::DecryptDES(cipher, key, iv);
      FUZZ_EXPECT(IsAscii(plain));
      FUZZ_EXPECT(DataTransform::EncryptDES(plain, key, iv) == cipher);
      break;
    }
  }
  return 0;
}
