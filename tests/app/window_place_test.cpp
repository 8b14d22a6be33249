// The window's place through the store in a real window on a virtual display: a place
// remembered on a monitor that has gone is moved back onto the display, and kept.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/app/store_file.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::SeedStore;
using zedi::testing::StoredKeys;
using zedi::testing::TempDir;

TEST(WindowPlaceTest, APlaceOffTheDisplayIsClampedOntoItAndStoredAgain) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  TempDir dir;
  // Last time on a second monitor to the right, taller than this display.
  ASSERT_TRUE(SeedStore(dir.path(), {{"Window_X", 3000}, {"Window_Y", 40}, {"Window_Width", 300},
                                     {"Window_Height", 2000}, {"Window_Fullscreen", 0}}));
  // SIGTERM after a few seconds closes the window as the window manager's close would. A
  // display number of its own: two `xvfb-run -a` started at once can pick the same one.
  const std::string command =
      "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -n 121 -s '-screen 0 800x600x24' "
      "timeout -s TERM 4 " + std::string(ZEDI_BINARY) + " --open Prefabs/GameMenu --data-dir " + dir.path() +
      " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 124) << "the window ran until it was closed";
  const auto keys = StoredKeys(dir.path());
  ASSERT_TRUE(keys.count("Window_X") && keys.count("Window_Height"));
  EXPECT_EQ(std::stoi(keys.at("Window_Width")), 300);
  EXPECT_EQ(std::stoi(keys.at("Window_Height")), 600) << "no taller than the display";
  EXPECT_EQ(std::stoi(keys.at("Window_X")), 800 - 300) << "moved back to the display's right edge";
  EXPECT_EQ(std::stoi(keys.at("Window_Y")), 0);
  EXPECT_EQ(keys.at("Window_Fullscreen"), "0");
}

}  // namespace
