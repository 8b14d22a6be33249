#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/small_disk.h"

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
      {{"--headless"}, "frames 2\nfly away\n", ":2: unknown command: \"fly away\""},
      // Numbers: each refused with what was wanted, never converted loosely.
      {{"--headless", "--frames", "1e3"}, "", "--frames: takes a whole number of frames from 1 to 1000000000 (plain digits), not \"1e3\""},
      {{"--headless", "--frames", "1.5"}, "", "not \"1.5\""},
      {{"--headless", "--frames", "-3"}, "", "--frames"},
      {{"--headless", "--frames", "99999999999999999999"}, "", "--frames"},
      {{"--headless", "--fps", "nan"}, "", "--fps: takes a number of frames a second from 1 to 1000, not \"nan\""},
      {{"--headless", "--fps", "inf"}, "", "--fps"},
      {{"--headless", "--fps", "0x20"}, "", "--fps"},
      {{"--headless", "--seconds", "nan"}, "", "--seconds"},
      {{"--headless", "--seconds", "1e300"}, "", "--seconds: takes a number of seconds from 0.001 to 10000000"},
      {{"--headless", "--seed", "18446744073709551616"}, "", "--seed: takes a whole number from 0 to 18446744073709551615"},
      {{"--headless", "--seed", "-1"}, "", "--seed"},
      {{"--headless", "--seed", "1.0"}, "", "--seed"},
      {{"--headless"}, "frames 1e300\n", ":1: frames takes one whole number from 0 to 1000000000"},
      {{"--headless"}, "wait nan\n", ":1: wait takes one number of seconds"},
      // A script line of megabytes: said once, cut to a line's width.
      {{"--headless"}, std::string(10 << 20, 'z') + "\n", ":1: unknown command: \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz…\""},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--data-dir", data});
    auto r = RunZedi(args, c.script);
    EXPECT_EQ(r.exit_code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_LT(r.err.size(), 300u) << "one line of a terminal's width or so";
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing written before the input was checked";
  }
}

TEST(ProgramTest, StrictNumbersStillTakeWhatTheyShould) {
  TempDir dir;
  auto r = RunZedi({"--headless", "--frames", "3", "--fps", "30.5", "--seed", "18446744073709551615", "--data-dir", dir.path()},
                   "frames 0\nwait 0.1\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_EQ(r.summary["drawn_frames"], 3 + 4) << "0.1 s at 30.5 frames a second is 4 frames, then the 3 asked";
}

// The data folder follows the base directory rules; with none of its variables usable the
// game refuses to start rather than play from wherever it was started.
TEST(ProgramTest, TheDataFolderComesOnlyFromAbsolutePaths) {
  TempDir dir;
  const std::string start = dir.path() + "/started-here";
  std::filesystem::create_directories(start);
  const std::string home = dir.path() + "/home";
  const std::string xdg = dir.path() + "/xdg";
  using Env = zedi::testing::EnvChanges;
  const struct {
    Env env;
    std::string store;  // where the store must be made; "" for a refused start
    std::string says;
  } cases[] = {
      {{{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}}, "", "no data folder: HOME is not set"},
      {{{"HOME", ""}, {"XDG_DATA_HOME", ""}}, "", "no data folder: HOME is not set"},
      {{{"HOME", "home"}, {"XDG_DATA_HOME", "xdg"}}, "", "HOME is not an absolute path"},
      {{{"HOME", std::nullopt}, {"XDG_DATA_HOME", "relative/data"}}, "", "set HOME (or XDG_DATA_HOME) to an absolute folder"},
      {{{"HOME", home}, {"XDG_DATA_HOME", "relative/data"}}, home + "/.local/share/zedi", ""},
      {{{"HOME", home}, {"XDG_DATA_HOME", std::nullopt}}, home + "/.local/share/zedi", ""},
      {{{"HOME", std::nullopt}, {"XDG_DATA_HOME", xdg}}, xdg + "/zedi", ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(xdg);
    auto r = RunZedi({"--headless", "--frames", "1"}, "", c.env, start);
    if (c.store.empty()) {
      EXPECT_EQ(r.exit_code, 2) << c.says;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_TRUE(std::filesystem::exists(c.store + "/prefs.sqlite3")) << c.store;
    }
    EXPECT_TRUE(std::filesystem::is_empty(start)) << "nothing made where the game was started";
  }
}

// Files the program writes are checked to their close: a full disk is a failed run, with
// nothing cut left behind.
TEST(ProgramTest, AFileThatCannotBeWrittenIsExitTwoNamingIt) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    std::string script;
    std::string says;
  } cases[] = {
      {{"--screenshot", "/dev/full"}, "", "zedi: cannot write screenshot /dev/full: No space left on device"},
      {{"--audio-out", "/dev/full"}, "", "zedi: cannot write /dev/full: No space left on device"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--headless", "--frames", "2", "--data-dir", dir.path()});
    auto r = RunZedi(args, c.script);
    EXPECT_EQ(r.exit_code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // The summary line is the run's answer: lost to a full disk, the run failed.
  const std::string command = std::string(ZEDI_BINARY) + " --headless --frames 2 --data-dir " + dir.path() +
                              " >/dev/full 2>" + dir.path() + "/err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// On a real full disk a screenshot (of the command line or a script) that does not fit
// leaves no cut file, and one that was there before stays whole.
TEST(ProgramTest, AScreenshotOnAFullDiskLeavesWhatWasThere) {
  zedi::testing::SmallDisk disk(600);
  if (!disk.skip_reason().empty()) GTEST_SKIP() << disk.skip_reason();
  TempDir data;
  const std::string old_shot = disk.path() + "/old.png";
  { std::ofstream(old_shot) << "the picture of an earlier run"; }
  ASSERT_TRUE(disk.Fill());
  const struct {
    std::vector<std::string> args;
    std::string script;
  } cases[] = {
      {{"--screenshot", old_shot}, ""},
      {{}, "screenshot " + old_shot + "\n"},
      {{"--screenshot", disk.path() + "/new.png"}, ""},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--headless", "--frames", "2", "--data-dir", data.path()});
    auto r = RunZedi(args, c.script);
    EXPECT_EQ(r.exit_code, 2) << c.script;
    EXPECT_NE(r.err.find("No space left on device; nothing was written"), std::string::npos) << r.err;
  }
  std::ifstream in(old_shot);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the picture of an earlier run");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(disk.path())) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files.size(), 2u) << "the filler and the old picture only, no cut or temporary file";
}

// Without a font every text, the credit's too, would be blank: the start is refused with
// the font's name and how to get it, before anything touches the store.
TEST(ProgramTest, NoUsableFontIsExitTwoSayingWhatToInstall) {
  TempDir dir;
  const std::string conf = dir.path() + "/fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.path() << "/cache</cachedir></fontconfig>\n";
  const std::string data = dir.path() + "/data";
  const std::string shot = dir.path() + "/shot.png";
  auto r = RunZedi({"--headless", "--frames", "2", "--data-dir", data, "--screenshot", shot}, "",
                   {{"FONTCONFIG_FILE", conf}});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("\"Noto Sans CJK TC\" is not installed"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("install the fonts-noto-cjk package"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data));
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(ProgramTest, ADataFolderTooLongForSqliteSaysSo) {
  TempDir dir;
  std::string data = dir.path();
  while (data.size() < 600) data += "/folder-of-a-long-name";
  auto r = RunZedi({"--headless", "--frames", "1", "--data-dir", data});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("bytes long, and SQLite opens at most"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("No such file"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/folder-of-a-long-name")) << "nothing made";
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
