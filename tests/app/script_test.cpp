/*
 * Checks the script parser as a plain text-to-data step: each test hands ParseScript a string and
 * a file name and looks at what comes back, without running a command. Good text must return true
 * and fill the Script in source order. Bad text must return false and leave a message that, in the
 * malformed-line table, is matched from its file name and line number onward. Each parse gets a
 * fresh Script and error string, so no case depends on an earlier one.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace {

using zedi::ParseScript;
using zedi::Script;
using zedi::ScriptCommand;

TEST(ScriptTest, ParsesEveryCommandAndSkipsComments) {
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("# a comment\n"
                          "wait 1.5\n"
                          "frames 3   # trailing comment\n"
                          "\n"
                          "click BTN_Start\n"
                          "press BTN_Bet_0\n"
                          "release BTN_Bet_0\n"
                          "touch 240 400.5\n"
                          "untouch\n"
                          "screenshot out.png\n"
                          "expect-state PA_Play\r\n",
                          "s.txt", &s, &error))
      << error;
  // Eleven lines give nine commands, because the comment line and the blank line add none. An
  // index is therefore not a line number: commands[1] is the frames command, and its line is 3.
  ASSERT_EQ(s.commands.size(), 9u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommand::kWait);
  EXPECT_DOUBLE_EQ(s.commands[0].number, 1.5);
  EXPECT_EQ(s.commands[1].number, 3);
  EXPECT_EQ(s.commands[1].line, 3);
  EXPECT_EQ(s.commands[2].text, "BTN_Start");
  EXPECT_FLOAT_EQ(s.commands[5].y, 400.5f);
  EXPECT_EQ(s.commands[7].text, "out.png");
  // The last line ends in \r\n, so this equality also proves that the carriage return does not
  // stay in the state name.
  EXPECT_EQ(s.commands[8].text, "PA_Play");
}

TEST(ScriptTest, MalformedLinesAreNamedWithTheirLineNumber) {
  const struct {
    const char* text;
    const char* expect;
  } cases[] = {
      {"wait\n", "s.txt:1: wait takes one number"},
      {"wait -1\n", "s.txt:1: wait takes one number"},
      {"wait 1e999\n", "s.txt:1: wait takes one number"},
      {"frames 1.5\n", "s.txt:1: frames takes one whole number"},
      {"\nclick\n", "s.txt:2: click takes one button name"},
      {"touch 1\n", "s.txt:1: touch takes two numbers"},
      {"touch a b\n", "s.txt:1: touch takes two numbers"},
      {"untouch now\n", "s.txt:1: untouch takes nothing"},
      {"screenshot out.jpg\n", "s.txt:1: screenshot takes one FILE.png"},
      {"jump 3\n", "s.txt:1: unknown command: \"jump 3\""},
      // Numbers are read strictly: nothing is rounded, saturated or cut to run nothing.
      {"frames 1e300\n", "s.txt:1: frames takes one whole number from 0 to 1000000000"},
      {"frames 1e3\n", "s.txt:1: frames takes one whole number"},
      {"frames 1000000001\n", "s.txt:1: frames takes one whole number"},
      {"frames 99999999999999999999999\n", "s.txt:1: frames takes one whole number"},
      {"frames -0\n", "s.txt:1: frames takes one whole number"},
      {"frames +3\n", "s.txt:1: frames takes one whole number"},
      {"wait nan\n", "s.txt:1: wait takes one number of seconds from 0 to 10000000"},
      {"wait inf\n", "s.txt:1: wait takes one number"},
      {"wait 1e300\n", "s.txt:1: wait takes one number"},
      {"wait 0x10\n", "s.txt:1: wait takes one number"},
      {"touch nan 3\n", "s.txt:1: touch takes two numbers"},
      {"touch 1e39 3\n", "s.txt:1: touch takes two numbers"},  // past a float
      {"stick nan 0\n", "s.txt:1: stick takes two numbers"},
      {"pad z\n", "s.txt:1: pad takes one button"},
      {"pad-hold\n", "s.txt:1: pad-hold takes one button"},
      {"key tab\n", "s.txt:1: key takes one key"},
      {"stick 2 0\n", "s.txt:1: stick takes two numbers X Y from -1 to 1"},
  };
  for (const auto& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.txt", &s, &error)) << c.text;
    // rfind from position 0 can match only at the front, so expect is a prefix: one row may stop
    // at "takes one number" while another spells out the range.
    EXPECT_EQ(error.rfind(c.expect, 0), 0u) << error;
  }
}

// A line of megabytes is shown once, cut to a line's width, its control bytes made harmless.
TEST(ScriptTest, AnErrorShowsTheLineOnceAndCutShort) {
  // The cut comes after 60 characters of the line: "frames " takes 7 and leaves 53 nines, while
  // "jump " and 30 a's take 35 and leave 25 b's.
  const struct {
    std::string line;
    // Empty means the exact text is not checked; the size and control-byte checks still apply.
    std::string shown;
  } cases[] = {
      {std::string(10 << 20, 'x'), "\"" + std::string(60, 'x') + "…\""},
      {"frames " + std::string(10 << 20, '9'), "\"frames " + std::string(53, '9') + "…\""},
      {"jump \x1b[2J\x1b[31mred", "\"jump ?[2J?[31mred\""},
      {"jump " + std::string(100, '\xe7') , ""},  // bytes that are not UTF-8: still one cut line
      {"jump " + std::string(30, 'a') + std::string(40, 'b') + "\xe6\xbc\xa2\xe5\xad\x97", "\"jump " + std::string(30, 'a') + std::string(25, 'b') + "…\""},
  };
  for (const auto& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.line + "\n", "s.txt", &s, &error));
    // The failure output is cut as well, so a broken limit does not print megabytes.
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    if (!c.shown.empty()) {
      EXPECT_NE(error.find(c.shown), std::string::npos) << error;
    }
  }
}

}  // namespace
