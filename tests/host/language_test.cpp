/*
 * Checks how a locale tag becomes one of the two game languages, first from a table of tags handed
 * straight to LanguageFromTag, then through the process's own locale variables. The second test
 * changes state shared by the whole process, so it saves the variables before its first change and
 * puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/app.h"

namespace {

using host::Language;

// A script subtag outranks the region: zh-Hant-CN gives Chinese, zh-Hans-HK English. Subtags must
// match whole, so zhx and zh_TWX fall to English.
TEST(LanguageTest, TraditionalChineseTagsPickChineseAndEveryOtherTagEnglish) {
  const struct {
    const char* tag;
    Language expected;
  } cases[] = {
      {"zh", Language::kChineseTraditional},
      {"zh_TW", Language::kChineseTraditional},
      {"zh_HK", Language::kChineseTraditional},
      {"zh_MO", Language::kChineseTraditional},
      {"zh_Hant", Language::kChineseTraditional},
      {"zh_TW.UTF-8", Language::kChineseTraditional},
      {"zh_HK.Big5-HKSCS@stroke", Language::kChineseTraditional},
      {"zh-Hant-TW", Language::kChineseTraditional},
      {"zh-Hant-CN", Language::kChineseTraditional},  // the script decides
      {"zh_TW:en_US", Language::kChineseTraditional},  // a list: its first entry
      // Tags are case-blind: a device may report any of these spellings.
      {"zh-tw", Language::kChineseTraditional},
      {"zh-hant", Language::kChineseTraditional},
      {"ZH_HK", Language::kChineseTraditional},
      {"zh_CN", Language::kEnglish},
      {"zh_SG", Language::kEnglish},
      {"zh_Hans", Language::kEnglish},
      {"zh-Hans-HK", Language::kEnglish},  // simplified script in Hong Kong
      {"zh-hans-tw", Language::kEnglish},
      {"zh_CN.UTF-8", Language::kEnglish},
      {"zhx", Language::kEnglish},
      {"zh_TWX", Language::kEnglish},
      {"zh-TW-variant", Language::kChineseTraditional},
      {"zh_", Language::kEnglish},
      {"en_US.UTF-8", Language::kEnglish},
      {"ja_JP", Language::kEnglish},
      {"C", Language::kEnglish},
      {"POSIX", Language::kEnglish},
      {"", Language::kEnglish},
  };
  for (const auto& c : cases) EXPECT_EQ(host::LanguageFromTag(c.tag), c.expected) << '"' << c.tag << '"';
}

TEST(LanguageTest, TheFirstSetLocaleVariableDecides) {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::optional<std::string> saved[4];
  // Copied into strings, since later setenv calls may invalidate getenv's pointers; an empty
  // optional records a variable that was unset, as distinct from one set to "".
  for (int i = 0; i < 4; ++i)
    if (const char* v = std::getenv(vars[i])) saved[i] = v;
  // Null removes a variable and "" sets it empty. All four are written each time, so nothing from
  // the machine's own locale leaks into a check.
  auto set = [&](const char* all, const char* messages, const char* lang, const char* language) {
    const char* values[] = {all, messages, lang, language};
    for (int i = 0; i < 4; ++i) values[i] ? setenv(vars[i], values[i], 1) : unsetenv(vars[i]);
  };
  set(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(host::LanguageFromEnvironment(), Language::kEnglish);
  set(nullptr, nullptr, "zh_TW.UTF-8", nullptr);
  EXPECT_EQ(host::LanguageFromEnvironment(), Language::kChineseTraditional);
  set("en_US.UTF-8", nullptr, "zh_TW.UTF-8", nullptr);
  // The search ends at LC_ALL although its tag gives English; it does not go on to the Chinese
  // LANG.
  EXPECT_EQ(host::LanguageFromEnvironment(), Language::kEnglish);
  set("", "zh_HK", "en_US", nullptr);  // an empty variable counts as unset
  EXPECT_EQ(host::LanguageFromEnvironment(), Language::kChineseTraditional);
  // Reached even after a failed check, because EXPECT_EQ does not leave the test as ASSERT_EQ
  // would.
  for (int i = 0; i < 4; ++i) saved[i] ? setenv(vars[i], saved[i]->c_str(), 1) : unsetenv(vars[i]);
}

}  // namespace
