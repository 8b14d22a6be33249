// Walks a fuzzed byte record with a fuzzed sequence of reads. Every read must either
// consume exactly its field or leave the list untouched, and texts must come out as
// well-formed UTF-8, whatever the bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <stdexcept>
#include <string>

#include "host/log.h"
#include "tests/fuzz/fuzz_checks.h"
#include "util/DataTransform.h"

namespace {

int32_t FieldSize(FuzzedDataProvider& in) {
  // Mostly record-sized fields, sometimes negative or far too large.
  switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return in.ConsumeIntegral<int32_t>();
    case 1: return in.ConsumeIntegralInRange<int32_t>(-3, 0);
    default: return in.ConsumeIntegralInRange<int32_t>(0, 24);
  }
}

// Runs one read; checks that it consumed `expected` bytes, or none if it refused.
template <class Read>
void Step(ByteList& list, size_t expected, Read&& read) {
  const ByteList before = list;
  bool thrown = false;
  try {
    read();
  } catch (const std::out_of_range&) {
    thrown = true;
  } catch (const std::invalid_argument&) {
    thrown = true;
  }
  if (thrown || before.size() < expected) {
    FUZZ_EXPECT(list == before);
  } else {
    FUZZ_EXPECT(list.size() == before.size() - expected);
    FUZZ_EXPECT(std::equal(list.begin(), list.end(), before.begin() + static_cast<ptrdiff_t>(expected)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static host::Log log(host::Log::Options{.to_stderr = false, .capture = false});
  static DataTransform codec(log);
  FuzzedDataProvider in(data, size);
  ByteList list = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 256));

  while (in.remaining_bytes() > 0) {
    const int32_t n = FieldSize(in);
    const size_t field = n < 0 ? 0 : static_cast<size_t>(n);
    switch (in.ConsumeIntegralInRange<int>(0, 11)) {
      case 0: Step(list, field, [&] { FUZZ_EXPECT(IsWellFormedUtf8(codec.Get_String(list, n))); }); break;
      case 1: Step(list, field, [&] { FUZZ_EXPECT(IsWellFormedUtf8(codec.Get_StringUTF8(list, n))); }); break;
      case 2: Step(list, field, [&] { codec.getBytesAssciiNumber(list, n); }); break;
      case 3: Step(list, field, [&] { codec.getBytesBitNumber(list, n); }); break;
      case 4: Step(list, 4, [&] { codec.Get_Int(list); }); break;
      case 5: Step(list, 4, [&] { codec.Get_uInt(list); }); break;
      case 6: Step(list, 8, [&] { codec.Get_Long(list); }); break;
      case 7: Step(list, 8, [&] { codec.Get_uLong(list); }); break;
      case 8: Step(list, field, [&] { codec.Move_Position(list, n); }); break;
      case 9: {  // a text of any bytes fills exactly its field
        const std::string text = in.ConsumeRandomLengthString(64);
        const int32_t width = in.ConsumeIntegralInRange<int32_t>(0, 40);
        const size_t at = list.size();
        codec.Add_String(list, width, text);
        FUZZ_EXPECT(list.size() == at + static_cast<size_t>(width));
        FUZZ_EXPECT(codec.Get_StringLength(text) >= 0);
        break;
      }
      case 10: {  // short numbers come back as their low bytes
        const int32_t width = in.ConsumeIntegralInRange<int32_t>(1, 4);
        const int32_t num = in.ConsumeIntegral<int32_t>();
        ByteList field_bytes;
        codec.addBytesBitNumber(field_bytes, width, num);
        const uint32_t mask = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
        FUZZ_EXPECT(static_cast<uint32_t>(codec.getBytesBitNumber(field_bytes, width)) == (static_cast<uint32_t>(num) & mask));
        break;
      }
      default: {  // non-negative numbers survive the digit field
        const int32_t num = in.ConsumeIntegralInRange<int32_t>(0, INT32_MAX);
        const int32_t width = in.ConsumeIntegralInRange<int32_t>(0, 12);
        ByteList digits;
        codec.Add_AssciiNumber(digits, width, num);
        FUZZ_EXPECT(codec.getBytesAssciiNumber(digits, static_cast<int32_t>(digits.size())) == num);
        break;
      }
    }
  }
  return 0;
}
