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
  ASSERT_EQ(s.commands.size(), 9u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommand::kWait);
  EXPECT_DOUBLE_EQ(s.commands[0].number, 1.5);
  EXPECT_EQ(s.commands[1].number, 3);
  EXPECT_EQ(s.commands[1].line, 3);
  EXPECT_EQ(s.commands[2].text, "BTN_Start");
  EXPECT_FLOAT_EQ(s.commands[5].y, 400.5f);
  EXPECT_EQ(s.commands[7].text, "out.png");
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
      {"jump 3\n", "s.txt:1: unknown command jump"},
      {"pad z\n", "s.txt:1: pad takes one button"},
      {"pad-hold\n", "s.txt:1: pad-hold takes one button"},
      {"key tab\n", "s.txt:1: key takes one key"},
      {"stick 2 0\n", "s.txt:1: stick takes two numbers X Y from -1 to 1"},
  };
  for (const auto& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.txt", &s, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.expect, 0), 0u) << error;
  }
}

}  // namespace
