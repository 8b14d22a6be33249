#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "host/app.h"
#include "tests/support/fixture.h"

namespace {

// Processes whose parent is this one, zombies included (from /proc: "pid (name) state ppid").
int OwnChildren() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string text;
    if (!std::getline(in, text)) continue;
    const auto close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 1));
    char state = 0;
    int ppid = 0;
    rest >> state >> ppid;
    n += ppid == ::getpid();
  }
  return n;
}

// Each "More Games" tap starts the desktop's launcher; once it ends, nothing of it may stay.
TEST(UrlLaunchTest, EveryLauncherIsReapedWhenItEnds) {
  zedi::testing::TempDir dir;
  const std::string launcher = dir.path() + "/xdg-open";
  { std::ofstream(launcher) << "#!/bin/sh\nexit 0\n"; }
  ::chmod(launcher.c_str(), 0755);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.path() + ":" + old_path).c_str(), 1);
  ASSERT_EQ(OwnChildren(), 0);
  host::App app;
  app.SetUrlLauncher(true);
  for (int tap = 0; tap < 3; ++tap) EXPECT_TRUE(app.OpenUrl("https://example.com/games"));
  ::setenv("PATH", old_path.c_str(), 1);
  // The launchers end at once; waiting on real processes needs the real clock.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (OwnChildren() > 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(OwnChildren(), 0) << "a launcher that ended is left as a zombie";
}

}  // namespace
