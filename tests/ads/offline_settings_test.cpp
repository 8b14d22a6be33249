/*
 * Checks the offline ad modes by drawing many seeded loads from each mode's settings and counting
 * the outcomes: the fixed modes must give one outcome throughout, the flaky one a repeatable mix.
 */
#include <gtest/gtest.h>

#include <map>

#include "host/ads/offline.h"

namespace {

TEST(OfflineAdsSettingsTest, ModesSetFillAndFailuresAndAnUnknownModeIsRefused) {
  for (const char* mode : host::kAdsModes) EXPECT_TRUE(host::AdsSettingsForMode(mode)) << mode;
  EXPECT_FALSE(host::AdsSettingsForMode("Fill"));
  EXPECT_FALSE(host::AdsSettingsForMode(""));

  struct Case {
    const char* mode;
    std::map<host::LoadOutcome, int> expected;  // out of 200 loads
  } cases[] = {
      {"fill", {{host::LoadOutcome::kFilled, 200}}},
      {"none", {{host::LoadOutcome::kNoFill, 200}}},
      {"fail", {{host::LoadOutcome::kError, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto s = *host::AdsSettingsForMode(c.mode);
    host::AdsDice dice(s.seed);
    std::map<host::LoadOutcome, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[dice.Load(s)];
    // Whole maps are compared, so a single stray outcome adds a key and fails, even without a
    // count for it here.
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(dice.ShowFails(s));
  }
}

TEST(OfflineAdsSettingsTest, FlakyIsASeededMixOfEveryOutcome) {
  const auto s = *host::AdsSettingsForMode("flaky", 42);
  host::AdsDice a(s.seed), b(s.seed);
  std::map<host::LoadOutcome, int> seen;
  int show_failures = 0;
  for (int i = 0; i < 400; ++i) {
    const auto outcome = a.Load(s);
    EXPECT_EQ(outcome, b.Load(s)) << "the same seed gives the same run";
    ++seen[outcome];
    show_failures += a.ShowFails(s);
    // The result is dropped, but b must make the same calls as a to stay in step for the next Load
    // comparison.
    b.ShowFails(s);
  }
  for (auto o : {host::LoadOutcome::kFilled, host::LoadOutcome::kNoFill, host::LoadOutcome::kError})
    EXPECT_GT(seen[o], 40) << static_cast<int>(o);
  // Out of 400 shows, the failures must lie strictly between 5% and 40%.
  EXPECT_GT(show_failures, 20);
  EXPECT_LT(show_failures, 160);
}

}  // namespace
