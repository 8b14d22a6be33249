#include "util/MyTools.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <charconv>
#include <climits>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "host/prefs.h"

namespace {

// ICU's calendars hold instants in this range and quietly clamp anything beyond it.
constexpr int64_t kEarliestSecond = -184303902528000;
constexpr int64_t kLatestSecond = 183882168921600;

}  // namespace

std::string MyTools::ChangeTimeData(int64_t _RecTime, std::string_view _mode) {
  if (_RecTime < kEarliestSecond || _RecTime > kLatestSecond) {
    throw std::out_of_range("ChangeTimeData: " + std::to_string(_RecTime) + " s is beyond the calendar");
  }
  if (_mode.size() > INT32_MAX) throw std::invalid_argument("date pattern too long");
  const icu::UnicodeString pattern =
      icu::UnicodeString::fromUTF8(icu::StringPiece(_mode.data(), static_cast<int32_t>(_mode.size())));
  UErrorCode status = U_ZERO_ERROR;
  // The device's zone and locale (ICU reads both from the host), but always the Gregorian
  // calendar, carried back before 1582 rather than turning Julian, and Latin digits: a
  // time stamp reads the same on every device.
  icu::Locale locale = icu::Locale::getDefault();
  locale.setKeywordValue("numbers", "latn", status);
  locale.setKeywordValue("calendar", "gregorian", status);
  if (U_FAILURE(status)) throw std::invalid_argument(std::string("locale rejected: ") + u_errorName(status));
  icu::SimpleDateFormat format(pattern, locale, status);
  if (U_FAILURE(status)) throw std::invalid_argument(std::string("date pattern rejected: ") + u_errorName(status));
  auto calendar = std::make_unique<icu::GregorianCalendar>(locale, status);
  if (U_SUCCESS(status)) calendar->setGregorianChange(U_DATE_MIN, status);
  if (U_FAILURE(status)) throw std::invalid_argument(std::string("calendar rejected: ") + u_errorName(status));
  format.adoptCalendar(calendar.release());
  icu::UnicodeString text;
  icu::FieldPosition position;
  format.format(static_cast<UDate>(_RecTime) * 1000.0, text, position, status);
  if (U_FAILURE(status)) throw std::invalid_argument(std::string("date formatting failed: ") + u_errorName(status));
  std::string out;
  text.toUTF8String(out);
  return out;
}

int64_t MyTools::GetLong(const host::Prefs& prefs, std::string_view key) {
  const std::optional<std::string> stored = prefs.GetString(key);
  if (!stored) throw std::invalid_argument("GetLong: no text value under \"" + std::string(key) + "\"");
  std::string_view digits = *stored;
  // from_chars takes a "-" but not a "+"; a "+" may lead only a plain run of digits.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  int64_t value = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value);
  if (error == std::errc::result_out_of_range) throw std::out_of_range("GetLong: \"" + *stored + "\" exceeds 64 bits");
  if (error != std::errc() || end != last) {
    throw std::invalid_argument("GetLong: \"" + *stored + "\" is not a decimal integer");
  }
  return value;
}

void MyTools::SetLong(host::Prefs& prefs, std::string_view key, int64_t value) {
  prefs.SetString(key, std::to_string(value));
}
