#pragma once
// The SDL2 backend: one window (or an offscreen canvas), input, drawing and sound.
// Everything is drawn onto a 480 x 854 canvas; the window shows it letterboxed at any
// size, and screenshots are that canvas, so a window and a headless run save the same
// picture.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/audio.h"
#include "host/input.h"
#include "host/resources.h"
#include "host/sdl/events.h"
#include "host/sdl/keys.h"
#include "host/sdl/sdl_info.h"
#include "host/world.h"

namespace host {
class Log;
}

namespace host::sdl {

// Where the window was, to open it there again: position and size in screen pixels.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool fullscreen = false;
};

struct BackendOptions {
  bool headless = false;     // SDL's software renderer into a 480x854 surface, dummy video driver, no window
  bool fullscreen = false;   // desktop full screen (F11 toggles)
  bool vsync = true;
  bool audio = true;         // false: no audio device, a NullMixer
  std::string title = "ZeDi";
  float window_height = 0.9f;                // of the display's usable height, keeping the aspect
  std::string font_family = "Noto Sans CJK TC";  // found through fontconfig
  size_t text_cache_lines = 512;             // rendered lines kept
  int audio_voices = 24;                     // voices mixed at once
};

class Backend {
 public:
  explicit Backend(BackendOptions options);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Set-up
  bool ok() const;                         // false when the window or renderer could not be made
  const std::string& error() const;        // one line, when !ok
  host::Mixer& mixer();                    // SDL_mixer voices, or a NullMixer without audio
  void SetLog(host::Log* log);             // where warnings go (a missing font ...); stderr until set

  // Each frame
  // Pumps events: pointer (mouse, and touch fingers through the logical size) into `input`
  // in reference pixels (origin bottom-left), key presses appended to `keys`.
  // Returns false once the window was closed (or SDL_QUIT).
  bool PollEvents(host::Input& input, std::vector<Key>& keys);
  bool Minimised() const;                  // the window is minimised or hidden (the game stops its clock)
  bool Focused() const;                    // the window has the keyboard (true until told otherwise)
  const ControlState& Controls() const;    // held keys and pad buttons, the stick
  int Gamepads() const;                    // game controllers open now (plugged in while playing too)

  void Draw(host::World& world, host::Resources& resources);  // render and present one frame
  // How far the display is between the last two logic steps, 0 to 1, for what moves (1, the
  // default: where the last step left everything, as screenshots show it).
  void SetStepBlend(float blend);
  void SetHighlight(const host::Object* object);              // outlined over the next frames; nullptr: none
  bool ReadPixels(host::Pixels* out);                         // the last drawn frame, 480x854, top row first
  bool SaveScreenshot(const std::string& png_path,            // the last drawn frame, 480x854 PNG,
                      std::string* error = nullptr);          // checked to its close; false: why, no file

  // Screen and sound
  void ToggleFullscreen();                                    // desktop full screen on or off; not headless
  bool Fullscreen() const;
  std::optional<WindowPlace> Place() const;                   // the window now (its windowed size when full screen)
  void RestorePlace(const WindowPlace& place);                // moved onto a display that exists, shrunk to fit
  double RefreshRate() const;                                 // the window's display, Hz; 0 when unknown
  void PauseAudio(bool paused);                               // every sounding voice at once
  void SetNeverSleep(bool on);                                // keep the screen saver off (the default)


  // Reports
  int LastDrawQuads() const;     // quads in the last frame (for benchmarks)
  std::string Describe() const;  // renderer, audio driver and font, one line

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::sdl
