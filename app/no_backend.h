#pragma once
// Until the window backend is built in, the program runs headless only: this stands in
// for it and refuses every window or picture request.

#include <string>
#include <vector>

#include "host/audio.h"
#include "host/input.h"

namespace host {
class World;
class Resources;
}  // namespace host

namespace host::sdl {

struct BackendOptions {
  bool headless = false;
  bool fullscreen = false;
  bool vsync = true;
  bool audio = true;
};
enum class Key { kSpace, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kA, kB, kS, kEscape, kM, kF11 };

class Backend {
 public:
  explicit Backend(BackendOptions) {}
  bool ok() const { return false; }
  const std::string& error() const { return error_; }
  host::Mixer& mixer() { return mixer_; }
  bool PollEvents(host::Input&, std::vector<Key>&) { return false; }
  bool Minimised() const { return false; }
  void Draw(host::World&, host::Resources&) {}
  bool SaveScreenshot(const std::string&) { return false; }
  void ToggleFullscreen() {}
  void PauseAudio(bool) {}

 private:
  host::NullMixer mixer_;
  std::string error_ = "this build has no window backend";
};

}  // namespace host::sdl
