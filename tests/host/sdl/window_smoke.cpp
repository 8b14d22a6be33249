// Opens one real window, draws a small world for a few frames, saves a screenshot and
// checks it. Run under a virtual X display; exit code 0 when all is well.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game.h"
#include "host/sdl/backend.h"
#include "host/sdl/gl_probe.h"
#include "host/sdl/renderer_choice.h"
#include "host/ui.h"
#include "tests/host/sdl/canvas_probe.h"

namespace {

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& why) {
  std::fprintf(stderr, "window smoke: %s\n", why.c_str());
  return 1;
}

// A click at the window's centre pixel must reach the game at the canvas centre,
// whatever size the window was given.
bool CentreClickMapsToCanvasCentre(host::sdl::Backend& backend, host::Input& input) {
  // SDL numbers windows from 1, so the first one is tried by its number, with the current GL
  // context's window as the fallback.
  SDL_Window* window = SDL_GetWindowFromID(1);
  if (!window) window = SDL_GL_GetCurrentWindow();
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  // The click goes through SDL's own queue, so PollEvents has to turn window coordinates into
  // canvas units as it does for a real one. In a 526 x 936 window, (263, 468) should come out near
  // (240, 427); the margin of 4 absorbs rounding.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = window ? SDL_GetWindowID(window) : 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = w / 2;
  e.button.y = h / 2;
  SDL_PushEvent(&e);
  std::vector<host::sdl::Key> keys;
  backend.PollEvents(input, keys);
  const host::Vec2 p = input.DownPosition();
  std::fprintf(stderr, "window smoke: window %dx%d, centre click at (%.0f, %.0f)\n", w, h, p.x, p.y);
  return input.DownPending() && std::abs(p.x - 240) < 4 && std::abs(p.y - 427) < 4;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string shot = argc > 1 ? argv[1] : "window_smoke.png";
  // The display's GL, asked as the backend asks it (before SDL's video starts here).
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  // A driver named in the environment is a deliberate choice, so GL isn't probed then: the string
  // stays empty and is printed as unknown.
  const std::string gl = asked && *asked ? "" : host::sdl::ProbeGlRenderer();
  host::sdl::Backend backend({.headless = false, .vsync = false, .title = "ZeDi window check"});
  if (!backend.ok()) return Fail(backend.error());
  const std::string described = backend.Describe();
  std::fprintf(stderr, "window smoke: %s; GL %s\n", described.c_str(), gl.empty() ? "unknown" : gl.c_str());
  if (host::sdl::IsSoftwareGl(gl) && described.find("renderer software") == std::string::npos)
    return Fail("a software GL was kept over the software renderer");

  zedi::GameOptions options;
  // The game borrows the backend's mixer. The backend is declared first, so it is destroyed after
  // the game.
  options.mixer = &backend.mixer();
  zedi::Game game(options);
  host::World& world = game.world();
  host::Object& panel = world.CreateObject("panel");
  panel.position = {240, 427, 0};
  panel.size = {300, 200};
  // 0.8 and 0.1 of 255 are 204 and 25.5, which is the red looked for at the centre at the end.
  panel.Add<host::Image>().color = {0.8f, 0.1f, 0.1f, 1};
  host::Object& label = world.CreateObject("label");
  label.position = {240, 700, 0};
  label.size = {400, 80};
  auto& text = label.Add<host::Text>();
  text.text = "押注 Bet";
  text.font_size = 40;

  std::vector<host::sdl::Key> keys;
  for (int frame = 0; frame < 5; ++frame) {
    if (!backend.PollEvents(game.input(), keys)) return Fail("the window closed by itself");
    game.Frame(1.0 / 60);
    // The panel turns about its own centre, reaching 12 degrees in the last frame, so the centre
    // pixel stays red.
    panel.euler.z = static_cast<float>(frame) * 3;
    backend.Draw(world, game.resources());
  }
  if (!CentreClickMapsToCanvasCentre(backend, game.input())) return Fail("the centre click missed the centre");
  backend.ToggleFullscreen();
  if (!backend.Fullscreen()) return Fail("F11's toggle did not go full screen");
  // Polling takes in the window events the switch causes before the next frame is drawn at the new
  // size.
  backend.PollEvents(game.input(), keys);
  backend.Draw(world, game.resources());
  backend.ToggleFullscreen();
  if (backend.Fullscreen()) return Fail("F11's toggle did not leave full screen");
  backend.PollEvents(game.input(), keys);
  backend.Draw(world, game.resources());
  // Saved before the pixel checks, so a failed check still leaves a picture to look at.
  if (!backend.SaveScreenshot(shot)) return Fail("no screenshot: " + std::string(SDL_GetError()));

  host::Pixels pixels;
  if (!backend.ReadPixels(&pixels)) return Fail("no pixels");
  using zedi::testing::DistinctColours;
  using zedi::testing::Near;
  using zedi::testing::PixelAt;
  if (DistinctColours(pixels, 240, 427, 480, 854) < 3) return Fail("the screenshot is blank");
  if (!Near(PixelAt(pixels, 240, 427), {204, 26, 26}, 10)) return Fail("the panel is not at the centre");
  // The label spans y 660 to 740, while the turned panel reaches only about 129 from its centre at
  // 427, so the panel can't supply these colours.
  if (DistinctColours(pixels, 240, 700, 400, 80) < 5) return Fail("the label is not drawn");
  std::fprintf(stderr, "window smoke: ok, %s\n", shot.c_str());
  return 0;
}
