/*
 * Feeds argument lists to ParsePageArguments and checks the parse result together with what was
 * printed to std::cerr. Parse makes the call and hands both back, so a test can tie an exit code
 * to its message. One test covers accepted values and the defaults left when an option is absent,
 * the other covers refusals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace zedi {
namespace {

struct Parsed {
  ParseResult result;
  std::string err;
};

Parsed Parse(std::vector<std::string> args) {
  // The program name goes in before the pointers are taken: inserting afterwards would move the
  // strings and leave argv dangling.
  args.insert(args.begin(), "zedi");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream err;
  // std::cerr must get its own buffer back before err is destroyed, or later output would go
  // through a dead pointer.
  std::streambuf* was = std::cerr.rdbuf(err.rdbuf());
  Parsed p{ParsePageArguments(static_cast<int>(argv.size()), argv.data()), {}};
  std::cerr.rdbuf(was);
  p.err = err.str();
  return p;
}

TEST(PageArgumentsTest, TakesWhatThePagePasses) {
  const Parsed p = Parse({"--data-dir", "/data", "--lang", "zh-TW", "--seed", "18446744073709551615", "--open",
                          "Prefabs/FishRoomUI", "--ads", "flaky"});
  ASSERT_EQ(p.result.kind, ParseResult::kRun) << p.err;
  EXPECT_EQ(p.result.options.data_dir, "/data");
  EXPECT_EQ(p.result.options.lang, "zh-TW");
  // The largest seed that fits in 64 bits; one more, ending in 616, is refused in the test below.
  EXPECT_EQ(p.result.options.seed, UINT64_MAX);
  EXPECT_TRUE(p.result.options.seed_given);
  EXPECT_EQ(p.result.options.open, "Prefabs/FishRoomUI");
  EXPECT_EQ(p.result.options.ads, "flaky");
  EXPECT_TRUE(p.err.empty());

  const Parsed bare = Parse({"--data-dir", "/data"});
  ASSERT_EQ(bare.result.kind, ParseResult::kRun);
  EXPECT_FALSE(bare.result.options.seed_given);
  EXPECT_EQ(bare.result.options.ads, "fill");
  EXPECT_EQ(bare.result.options.lang, "");
}

// The address's values come from anyone who sends a link: each is checked as the command
// line checks it and refused in one line, shown clipped.
TEST(PageArgumentsTest, RefusesInOneLineWhatTheCommandLineWouldRefuse) {
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--lang", "fr"}, "zedi: --lang: takes one of en, zh-TW, not \"fr\""},
      {{"--ads", "maybe"}, "zedi: --ads: takes one of fill, none, fail, flaky, not \"maybe\""},
      {{"--seed", "18446744073709551616"}, "zedi: --seed: takes a whole number from 0 to 18446744073709551615"},
      {{"--seed", "-1"}, "--seed: takes a whole number"},
      {{"--seed", " 7"}, "--seed: takes a whole number"},
      {{"--headless", "--frames"}, "zedi: the page cannot pass \"--headless\""},
      {{"--lang", "en", "--lang", "zh-TW"}, "zedi: --lang given twice"},
      {{"--open"}, "zedi: --open needs a value"},
      {{"--lang", "en\nzedi: ok"}, "not \"en?zedi: ok\""},
      {{"--ads", std::string(5000, 'x')}, "xxx…\""},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.args);
    EXPECT_EQ(p.result.kind, ParseResult::kExit) << c.says;
    EXPECT_EQ(p.result.exit_code, 2) << c.says;
    EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
    // Exactly one newline, even for the --lang value that contains one: it is shown as "?", so a
    // value cannot forge a second message.
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
    // Bytes, not characters; the 5000-letter value passes only because it is cut.
    EXPECT_LT(p.err.size(), 200u) << p.err;
  }
}

}  // namespace
}  // namespace zedi
