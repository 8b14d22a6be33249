#pragma once
// Time stamps in local time, and 64-bit integers kept in the preferences store as
// decimal text (the store holds only 32-bit integers and texts).

#include <cstdint>
#include <string>
#include <string_view>

namespace host { class Prefs; }

class MyTools {
 public:
  // `_RecTime` seconds since 1970-01-01 00:00:00 UTC, in the device's time zone and
  // locale, formatted with the date-time pattern `_mode` ("yyyy-MM-dd HH:mm:ss" ...), on
  // the proleptic Gregorian calendar and in Latin digits whatever the locale prefers.
  // An instant beyond ICU's calendar (some five million years either way), which ICU
  // would quietly clamp, throws std::out_of_range; a pattern or locale the formatter
  // cannot use throws std::invalid_argument.
  static std::string ChangeTimeData(int64_t _RecTime, std::string_view _mode);

  // The text under `key` as a decimal integer (optional sign, digits, nothing else).
  // Throws std::invalid_argument when the key is missing, holds an integer rather than a
  // text, or the text is not such a number; std::out_of_range when it exceeds 64 bits.
  static int64_t GetLong(const host::Prefs& prefs, std::string_view key);

  // Stores the decimal text of `value` under `key`; does not save the store.
  static void SetLong(host::Prefs& prefs, std::string_view key, int64_t value);
};
