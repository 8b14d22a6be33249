#pragma once
// Traditional Chinese code page 950 (Big5 as Windows has it) to and from UTF-8, on
// ICU's "windows-950-2000" table. ICU's "cp950" is a different (IBM) table.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

class CodePage950 {
 public:
  // Throws std::runtime_error when the platform has no code page 950 table.
  CodePage950();
  ~CodePage950();
  CodePage950(const CodePage950&) = delete;
  CodePage950& operator=(const CodePage950&) = delete;

  // UTF-8 text to code page 950 bytes; a character the page lacks (or an ill-formed
  // UTF-8 sequence) becomes "?".
  std::vector<uint8_t> Encode(std::string_view utf8);
  // Code page 950 bytes to UTF-8; bytes that form no character become U+FFFD.
  std::string Decode(const uint8_t* bytes, size_t size);

 private:
  UConverter* converter_ = nullptr;
};
