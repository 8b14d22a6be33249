#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::TempDir;

TEST(ProgramTest, HelpAndVersionExitZero) {
  auto help = RunZedi({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--script"), std::string::npos);
  EXPECT_NE(help.out.find("F11"), std::string::npos) << "the keys are listed";
  auto version = RunZedi({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("zedi ", 0), 0u);
}

TEST(ProgramTest, BadInputIsOneLineExitTwoAndTouchesNoStore) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  const struct {
    std::vector<std::string> args;
    std::string script;
    std::string says;
  } cases[] = {
      {{"--bogus"}, "", "--bogus"},
      {{"--ads", "maybe"}, "", "maybe"},
      {{"--frames", "0"}, "", "--frames"},
      {{"--headless"}, "frames 2\nfly away\n", ":2: unknown command fly"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--data-dir", data});
    auto r = RunZedi(args, c.script);
    EXPECT_EQ(r.exit_code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing written before the input was checked";
  }
}

TEST(ProgramTest, UnusableDataFolderIsExitTwoNamingThePath) {
  TempDir dir;
  const std::string file = dir.path() + "/not-a-folder";
  { std::ofstream(file) << "x"; }
  auto r = RunZedi({"--headless", "--frames", "1", "--data-dir", file + "/zedi"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
}

// Started from an icon on a machine without a display: SDL would fall back to a driver
// that shows nothing and the game would run unseen. It must say so and stop.
TEST(ProgramTest, AWindowWithoutADisplayIsExitTwoWithOneLine) {
  TempDir dir;
  // Not through RunZedi: it picks SDL's dummy driver, and this is about SDL choosing alone.
  const std::string err = dir.path() + "/err";
  const std::string command = "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 30 " +
                              std::string(ZEDI_BINARY) + " --data-dir " + dir.path() + "/data 2>" + err;
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << "124 would be a game running unseen until the timeout";
  std::ifstream in(err);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("zedi: no display to open a window on"), std::string::npos) << text;
}

}  // namespace
