#pragma once
// A record codec of fixed-size fields that follow each other without separators, plus
// two hex digests and a DES cipher over text.
//
// The add operations append to the end of a byte list; the read operations read from its
// front and, when they succeed, remove what they consumed, so successive reads walk a
// record field by field. Numbers are least significant byte first. Texts are UTF-8 in
// the program and code page 950 (or UTF-8) in the record.
//
// Short data is not an exception: the read logs its line and returns "" or 0, leaving
// the list as it was. A caller's own mistake is: a negative size throws
// std::out_of_range, and so do the two operations that have no way to report short
// data (getBytesAssciiNumber, Move_Position). In every throwing case the list is unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host { class Log; }
class CodePage950;

using ByteList = std::vector<uint8_t>;

class DataTransform {
 public:
  explicit DataTransform(host::Log& log);  // short-data lines go to `log`
  ~DataTransform();
  DataTransform(const DataTransform&) = delete;
  DataTransform& operator=(const DataTransform&) = delete;

  // Text fields. The code page 950 table is opened on first use; a platform without it
  // makes these throw std::runtime_error.
  void Add_String(ByteList& list, int32_t strSize, std::string_view text);  // exactly strSize bytes: cut (even mid-character) or zero-filled
  std::string Get_String(ByteList& list, int32_t strSize);      // bytes before the first zero, from code page 950; consumes strSize
  std::string Get_StringUTF8(ByteList& list, int32_t strSize);  // the same, as UTF-8 (ill-formed bytes become U+FFFD)
  int32_t Get_StringLength(std::string_view text);              // code page 950 bytes that Add_String needs to hold `text` whole

  // Decimal digits as ASCII
  void Add_AssciiNumber(ByteList& list, int32_t numSize, int32_t num);  // zero-filled on the left to numSize; never cut
  int32_t getBytesAssciiNumber(ByteList& list, int32_t numSize);        // sum of ((b - 48) mod 256) * 10^place, wrapping at 32 bits; throws std::out_of_range if short

  // Fixed-size integers
  void Add_Int(ByteList& list, int32_t num);   // 4 bytes
  int32_t Get_Int(ByteList& list);             // 0 if fewer than 4 bytes
  uint32_t Get_uInt(ByteList& list);           // 0 if fewer than 4 bytes
  void Add_Long(ByteList& list, int64_t num);  // 8 bytes
  int64_t Get_Long(ByteList& list);            // 0 if fewer than 8 bytes
  uint64_t Get_uLong(ByteList& list);          // 0 if fewer than 8 bytes

  // Short integers: the low numSize bytes of a 32-bit value
  void addBytesBitNumber(ByteList& list, int32_t numSize, int32_t num);  // exactly numSize bytes; zeros past the fourth
  int32_t getBytesBitNumber(ByteList& list, int32_t numSize);  // high bytes zero (signed only at 4); 0 if short; numSize above 4 throws std::invalid_argument

  void Move_Position(ByteList& list, int32_t indexoff);  // drops indexoff bytes unread; throws std::out_of_range past the end

  // Digests of the text's UTF-8 bytes
  static std::string SHA1_Encrypt(std::string_view Source_String);  // 40 lowercase hex digits
  static std::string EncryptMD5(std::string_view original);         // 32 uppercase hex digits

  // DES-CBC with PKCS#7 padding. Text, key and vector are taken as ASCII (other
  // characters become "?"); key and vector must be 8 characters. Any failure (key or
  // vector length, a weak key, non-hex digits, a wrong length, bad padding) returns the
  // first argument unchanged.
  static std::string EncryptDES(std::string_view original, std::string_view key, std::string_view iv);   // uppercase hex, 16 digits a block
  static std::string DecryptDES(std::string_view hexString, std::string_view key, std::string_view iv);  // hex in either case; a last odd digit is ignored; plaintext as ASCII

 private:
  CodePage950& Page();
  std::string ReadText(ByteList& list, int32_t strSize, bool utf8);

  host::Log& log_;
  std::unique_ptr<CodePage950> page_;
};
