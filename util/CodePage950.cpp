/*
 * Converts text between UTF-8 and code page 950 by way of ICU's UTF-16 strings. One converter is
 * opened in the constructor, used by both directions and closed in the destructor. It holds
 * conversion state, so one object must not be used by two threads at once.
 */
#include "util/CodePage950.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <climits>
#include <stdexcept>

CodePage950::CodePage950() {
  UErrorCode status = U_ZERO_ERROR;
  converter_ = ucnv_open("windows-950-2000", &status);
  if (U_FAILURE(status) || converter_ == nullptr) {
    throw std::runtime_error(std::string("code page 950 is not available: ") + u_errorName(status));
  }
  // The table's own substitute happens to be "?" too; say it rather than rely on it.
  status = U_ZERO_ERROR;
  ucnv_setSubstChars(converter_, "?", 1, &status);
}

CodePage950::~CodePage950() { ucnv_close(converter_); }

std::vector<uint8_t> CodePage950::Encode(std::string_view utf8) {
  // ICU takes lengths as int32_t, so the size is checked before it is narrowed.
  if (utf8.size() > INT32_MAX) throw std::length_error("text too long for code page 950");
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  // A first call without a buffer only measures. It reports an overflow along with the needed
  // length, so that status is expected here.
  const int32_t needed = text.extract(nullptr, 0, converter_, status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
    throw std::runtime_error(std::string("code page 950 encoding failed: ") + u_errorName(status));
  }
  std::vector<uint8_t> out(static_cast<size_t>(needed));
  if (needed == 0) return out;
  // ICU calls do nothing when the status passed in is already a failure, so the overflow must be
  // cleared before the real conversion.
  status = U_ZERO_ERROR;
  text.extract(reinterpret_cast<char*>(out.data()), needed, converter_, status);
  // A full buffer without room for a terminator is reported as a warning, not a failure.
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("code page 950 encoding failed: ") + u_errorName(status));
  }
  return out;
}

std::string CodePage950::Decode(const uint8_t* bytes, size_t size) {
  if (size > INT32_MAX) throw std::length_error("field too long for code page 950");
  UErrorCode status = U_ZERO_ERROR;
  // The length is explicit, so a zero byte inside the field does not end the text.
  const icu::UnicodeString text(reinterpret_cast<const char*>(bytes), static_cast<int32_t>(size),
                                converter_, status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("code page 950 decoding failed: ") + u_errorName(status));
  }
  std::string out;
  text.toUTF8String(out);
  return out;
}
