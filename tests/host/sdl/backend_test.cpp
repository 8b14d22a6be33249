/*
 * Checks the backend's start-up outcomes: with a video driver name that SDL does not know it must
 * report failure and refuse further work, and headless it must start and ignore a request for full
 * screen. The environment belongs to the whole process, so the driver override lives in a scope
 * object and is undone when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/sdl/backend.h"

namespace {

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before setenv, which may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlBackend, WithoutAUsableDisplayItSaysWhyInOneLine) {
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
  host::sdl::Backend backend({.headless = false, .audio = false});
  EXPECT_FALSE(backend.ok());
  EXPECT_FALSE(backend.error().empty());
  EXPECT_EQ(backend.error().find('\n'), std::string::npos);
  std::vector<host::sdl::Key> keys;
  host::Input input;
  EXPECT_FALSE(backend.PollEvents(input, keys)) << "a backend that never started has no window to keep open";
  EXPECT_FALSE(backend.SaveScreenshot("never.png"));
}

TEST(SdlBackend, HeadlessHasNoWindowToMakeFullScreen) {
  host::sdl::Backend backend({.headless = true, .audio = false});
  ASSERT_TRUE(backend.ok()) << backend.error();
  backend.ToggleFullscreen();
  EXPECT_FALSE(backend.Fullscreen());
  EXPECT_FALSE(backend.Minimised());
  EXPECT_NE(backend.Describe().find("renderer software"), std::string::npos) << backend.Describe();
}

}  // namespace
