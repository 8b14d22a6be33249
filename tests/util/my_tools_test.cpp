/*
 * Checks the formatting of seconds since 1970 as dates, and the storing of 64-bit integers as
 * decimal text in the preferences. The date tests change state that belongs to the whole process,
 * namely the TZ variable and ICU's default zone and locale. The fixture saves the zone before each
 * test and puts it back after, so that later tests are not affected.
 */
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/prefs.h"
#include "tests/support/fixture.h"
#include "util/MyTools.h"

namespace {

// Puts the process (and ICU, which caches its zone) in one time zone, and back after.
class TimeZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied because a later setenv may invalidate the pointer from getenv. The
    // optional stays empty when TZ was not set, which differs from TZ being set to an empty text.
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
    saved_zone_.reset(icu::TimeZone::createDefault());
  }
  void TearDown() override {
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    // adoptDefault takes ownership of the zone, so the pointer is released and not deleted a
    // second time.
    icu::TimeZone::adoptDefault(saved_zone_.release());
  }
  // The order matters: TZ is set, tzset makes the C library read it again, and only then does ICU
  // detect the host's zone and replace the default it has cached. Without the last step ICU would
  // go on formatting in the earlier zone.
  void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
    icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
  }

 private:
  std::optional<std::string> saved_tz_;
  std::unique_ptr<icu::TimeZone> saved_zone_;
};

TEST_F(TimeZoneTest, ChangeTimeDataFormatsInTheDeviceZone) {
  // The same instant can fall on different days: 1700000000 is 22:13 on 14 November in UTC and
  // 06:13 on the 15th in Taipei, eight hours ahead.
  const struct {
    const char* zone;
    int64_t seconds;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"Asia/Taipei", 0, "yyyy-MM-dd HH:mm:ss", "1970-01-01 08:00:00"},
      {"UTC", 0, "yyyy-MM-dd HH:mm:ss", "1970-01-01 00:00:00"},
      {"UTC", -1, "yyyy/MM/dd HH:mm:ss", "1969/12/31 23:59:59"},
      {"UTC", 1700000000, "yyyyMMddHHmmss", "20231114221320"},
      {"Asia/Taipei", 1700000000, "yyyy-MM-dd HH:mm", "2023-11-15 06:13"},
      {"Asia/Taipei", 4102444800, "yyyy-MM-dd", "2100-01-01"},  // past 32-bit seconds
      {"UTC", 253402300799, "yyyy-MM-dd HH:mm:ss", "9999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    UseZone(c.zone);
    EXPECT_EQ(MyTools::ChangeTimeData(c.seconds, c.pattern), c.expected) << c.zone << " " << c.seconds;
  }
  // Far instants would otherwise all print as the calendar's last day.
  EXPECT_THROW(MyTools::ChangeTimeData(INT64_MAX, "yyyy"), std::out_of_range);
  EXPECT_THROW(MyTools::ChangeTimeData(INT64_MIN, "yyyy"), std::out_of_range);
}

// Every date is on the one calendar players use today, in Latin digits, whatever the
// device's locale prefers: no Julian dates before 1582, no Arabic-Indic or Buddhist years.
TEST_F(TimeZoneTest, ChangeTimeDataUsesTheGregorianCalendarAndLatinDigitsEverywhere) {
  const icu::Locale saved = icu::Locale::getDefault();
  UseZone("UTC");
  const struct {
    int64_t seconds;
    const char* expected;
  } dates[] = {
      {-12219292800, "1582-10-15 00:00:00"},  // the first day both calendars agree on
      {-12219292801, "1582-10-14 23:59:59"},  // the Julian calendar would say 1582-10-04
      {-30605083200, "1000-03-01 12:00:00"},  // Julian: 1000-02-24
      {-62135596800, "0001-01-01 00:00:00"},
      {1700000000, "2023-11-14 22:13:20"},
  };
  // These locales differ in what ICU would choose by itself: Thai prefers the Buddhist calendar,
  // Persian its own calendar and digits, and the last one asks for Devanagari digits.
  for (const char* locale : {"en_US", "ar_EG", "ar_SA", "fa_IR", "th_TH", "hi_IN@numbers=deva"}) {
    // ICU functions do nothing when the status they are given already holds an error, so each call
    // starts from a fresh one.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale), status);
    ASSERT_TRUE(U_SUCCESS(status)) << locale;
    for (const auto& d : dates)
      EXPECT_EQ(MyTools::ChangeTimeData(d.seconds, "yyyy-MM-dd HH:mm:ss"), d.expected) << locale << " " << d.seconds;
  }
  UErrorCode status = U_ZERO_ERROR;
  // The fixture's TearDown restores the time zone only, so the locale is put back here.
  icu::Locale::setDefault(saved, status);
}

TEST(MyToolsLongTest, SetLongStoresDecimalTextWithoutSaving) {
  zedi::testing::TempDir dir;
  host::Prefs prefs;
  ASSERT_TRUE(prefs.Open(dir.path(), nullptr).ok);
  MyTools::SetLong(prefs, "Big", -5);
  EXPECT_EQ(prefs.GetString("Big"), "-5");
  EXPECT_EQ(MyTools::GetLong(prefs, "Big"), -5);
  MyTools::SetLong(prefs, "Big", INT64_MAX);
  EXPECT_EQ(MyTools::GetLong(prefs, "Big"), INT64_MAX);
  // INT64_MIN has no positive counterpart in 64 bits, so a parser that read the digits first and
  // negated them afterwards would fail on it.
  MyTools::SetLong(prefs, "Big", INT64_MIN);
  EXPECT_EQ(MyTools::GetLong(prefs, "Big"), INT64_MIN);
  // Three values were set and none saved: writing to disk is left to the caller of SetLong.
  EXPECT_EQ(prefs.SaveCount(), 0);
}

TEST(MyToolsLongTest, GetLongOfATextThatIsNotADecimalIntegerThrows) {
  // Opening is not needed here, as values are only set and read back in memory.
  host::Prefs prefs;
  prefs.SetInt("AnInt", 7);  // an integer value is not the text GetLong reads
  EXPECT_THROW(MyTools::GetLong(prefs, "Missing"), std::invalid_argument);
  EXPECT_THROW(MyTools::GetLong(prefs, "AnInt"), std::invalid_argument);
  const struct {
    const char* stored;
    std::optional<int64_t> value;  // nullopt: a format error
  } cases[] = {
      {"42", 42}, {"+7", 7}, {"-0", 0}, {"007", 7},
      {"", std::nullopt}, {"-", std::nullopt}, {"+", std::nullopt}, {"+-5", std::nullopt},
      {" 5", std::nullopt}, {"5 ", std::nullopt}, {"12a", std::nullopt}, {"1.5", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) {
    prefs.SetString("Value", c.stored);
    if (c.value) {
      EXPECT_EQ(MyTools::GetLong(prefs, "Value"), *c.value) << c.stored;
    } else {
      EXPECT_THROW(MyTools::GetLong(prefs, "Value"), std::invalid_argument) << c.stored;
    }
  }
  // This is 2^63, one more than INT64_MAX. The text is a well-formed integer, so the error is one
  // of range and not of format.
  prefs.SetString("Value", "9223372036854775808");
  EXPECT_THROW(MyTools::GetLong(prefs, "Value"), std::out_of_range);
}

}  // namespace
