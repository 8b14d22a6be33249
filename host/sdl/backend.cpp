#include "host/sdl/backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/log.h"
#include "host/output_file.h"
#include "host/sdl/channel_mixer.h"
#include "host/sdl/events.h"
#include "host/sdl/geometry.h"
#include "host/sdl/gl_probe.h"
#include "host/sdl/margins.h"
#include "host/sdl/painter.h"
#include "host/sdl/real_size.h"
#include "host/sdl/renderer_choice.h"
#include "host/sdl/text_lines.h"
#include "host/sdl/textures.h"
#include "host/sdl/warnings.h"

namespace host::sdl {
namespace {

constexpr int kWidth = static_cast<int>(kScreenWidth);
constexpr int kHeight = static_cast<int>(kScreenHeight);

// A remembered window, moved and shrunk onto a display that exists now (a monitor may
// have gone since); {} when no display is known.
WindowPlace ClampToDisplays(const WindowPlace& want) {
  const int displays = SDL_GetNumVideoDisplays();
  int best = -1;
  int best_overlap = -1;
  for (int i = 0; i < displays; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayUsableBounds(i, &b) != 0) continue;
    const int ox = std::min(want.x + want.width, b.x + b.w) - std::max(want.x, b.x);
    const int oy = std::min(want.y + want.height, b.y + b.h) - std::max(want.y, b.y);
    const int overlap = std::max(0, ox) * std::max(0, oy);
    if (overlap > best_overlap) {
      best = i;
      best_overlap = overlap;
    }
  }
  if (best < 0 || want.width <= 0 || want.height <= 0) return {};
  SDL_Rect b;
  SDL_GetDisplayUsableBounds(best, &b);
  WindowPlace out = want;
  out.width = std::clamp(want.width, kWidth / 4, std::max(kWidth / 4, b.w));
  out.height = std::clamp(want.height, kHeight / 4, std::max(kHeight / 4, b.h));
  out.x = std::clamp(want.x, b.x, b.x + std::max(0, b.w - out.width));
  out.y = std::clamp(want.y, b.y, b.y + std::max(0, b.h - out.height));
  return out;
}

// A PNG of the surface into memory.
bool EncodePng(SDL_Surface* surface, std::vector<unsigned char>* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->hidden.unknown.data1 = out;
  rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1);
    const auto* p = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), p, p + size * count);
    return count;
  };
  rw->size = [](SDL_RWops* ops) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* ops) -> int {
    SDL_FreeRW(ops);
    return 0;
  };
  const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
  return ok && !out->empty();
}

}  // namespace

struct Backend::Impl {
  BackendOptions options;
  std::string error;
  std::string renderer_why;  // which renderer was chosen and why, logged once a log is set
  std::string gl_name;       // the GL driver's name, probed before start; "" when unknown or not probed
  Warnings warnings;
  bool video = false;  // the SDL video subsystem is ours to quit
  bool pads_started = false;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless: what the software renderer draws on
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;   // windowed: each frame is drawn here, then shown letterboxed
  std::unique_ptr<SpriteTextures> textures;
  std::unique_ptr<TextLines> text;
  std::unique_ptr<Painter> painter;
  float blend = 1;  // between the last two logic steps
  std::unique_ptr<ChannelMixer> channels;
  NullMixer silent;
  PointerState pointer;
  WindowState window_state;
  ControlState controls;
  std::vector<SDL_GameController*> pads;
  ObjRef highlight;
  int fitted_w = 0, fitted_h = 0;  // the window size the picture was last fitted to
  WindowPlace windowed;            // the last place seen while not full screen
  bool own_fullscreen = false;     // full screen made by hand: a borderless window over the display
  int check_fullscreen_in = 0;     // frames until a full-screen request is checked
  bool drawn = false;

  bool Start();
  bool MakeWindow();
  bool MakeOffscreen();
  void OpenPad(int device);
  void ClosePad(SDL_JoystickID id);
  void FitPicture();
  void CheckFullscreen();
  void RequestFullscreen(bool on);
  void DrawHighlight();
  void Stop();
};

// Opens a game controller plugged in at start or while playing; SDL reports both as added.
void Backend::Impl::OpenPad(int device) {
  if (!SDL_IsGameController(device)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(device)) pads.push_back(pad);
}

void Backend::Impl::ClosePad(SDL_JoystickID id) {
  for (auto it = pads.begin(); it != pads.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
    SDL_GameControllerClose(*it);
    pads.erase(it);
    return;
  }
}

// Keeps the letterboxed picture matched to the window's real size. Without a window
// manager a change of full screen may resize the window without the event the renderer
// listens for, so the size is checked every frame and, when it moved, the renderer is told
// through that same event.
void Backend::Impl::FitPicture() {
  if (!window) return;
  if (check_fullscreen_in > 0 && --check_fullscreen_in == 0) CheckFullscreen();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (!window_state.resized && w == fitted_w && h == fitted_h) return;
  window_state.resized = false;
  fitted_w = w;
  fitted_h = h;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.data1 = w;
  e.window.data2 = h;
  SDL_PushEvent(&e);  // its watchers (the renderer's) run now; the queued copy is ignored
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) && !own_fullscreen) {
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    windowed.width = w;
    windowed.height = h;
  }
}

void Backend::Impl::RequestFullscreen(bool on) {
  if (own_fullscreen && !on) {
    own_fullscreen = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed.width, windowed.height);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
    return;
  }
  if (own_fullscreen) return;
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (on) check_fullscreen_in = 15;  // a window manager takes a few frames
}

// SDL takes a full-screen request as done; without a window manager nobody carries it out
// and the window keeps its size. Then full screen is made by hand: no border, the
// display's bounds.
void Backend::Impl::CheckFullscreen() {
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
  const auto real = RealWindowSize(window);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (!real || (real->width == w && real->height == h)) return;
  SDL_SetWindowFullscreen(window, 0);
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) return;
  own_fullscreen = true;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
}

void Backend::Impl::DrawHighlight() {
  Object* o = highlight.get();
  if (!o || !o->ActiveInHierarchy()) return;
  const Placement p = host::sdl::Place(*o);
  const float pad = 4;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 255, 214, 64, 230);
  for (int ring = 0; ring < 3; ++ring) {
    const float grow = pad + static_cast<float>(ring);
    const SDL_FRect r{p.centre.x - p.size.x / 2 - grow, p.centre.y - p.size.y / 2 - grow, p.size.x + 2 * grow,
                      p.size.y + 2 * grow};
    SDL_RenderDrawRectF(renderer, &r);
  }
}

bool Backend::Impl::Start() {
  // The GL is asked for its name in a process of its own, before this one talks to the
  // display, so that a software GL it loads does not stay mapped here when it is not used.
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  if (!options.headless && !(asked && *asked)) gl_name = ProbeGlRenderer();
  // Headless runs need no display: SDL's dummy video driver, unless one was chosen.
  const bool pick_dummy = options.headless && !std::getenv("SDL_VIDEODRIVER");
  if (pick_dummy) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (pick_dummy) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!video) {
    error = fmt::format("SDL video did not start: {}", SDL_GetError());
    return false;
  }
  // With no display SDL falls back to a driver that shows nothing, and a game started from
  // an icon would run unseen forever; a window needs a real one unless one was asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.headless && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    error = "no display to open a window on (run with --headless, or set DISPLAY)";
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  if (!(options.headless ? MakeOffscreen() : MakeWindow())) return false;
  textures = std::make_unique<SpriteTextures>(renderer, warnings);
  text = std::make_unique<TextLines>(renderer,
                                     TextSettings{.family = options.font_family, .cache_lines = options.text_cache_lines},
                                     warnings);
  // Blank meters are no game: a missing font stops the start with what to install.
  if (!text->Usable(&error)) return false;
  painter = std::make_unique<Painter>(renderer, *textures, *text);
  if (options.audio) channels = std::make_unique<ChannelMixer>(AudioSettings{.max_voices = options.audio_voices}, warnings);
  return true;
}

bool Backend::Impl::MakeOffscreen() {
  surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = fmt::format("no offscreen renderer: {}", SDL_GetError());
    return false;
  }
  return true;
}

bool Backend::Impl::MakeWindow() {
  int w = kWidth, h = kHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    const Vec2 fit = WindowSizeFor({static_cast<float>(usable.w), static_cast<float>(usable.h)}, options.window_height);
    w = static_cast<int>(fit.x);
    h = static_cast<int>(fit.y);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    error = fmt::format("no window: {}", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window, kWidth / 4, kHeight / 4);
  if (options.fullscreen) check_fullscreen_in = 15;
  windowed = {0, 0, w, h, false};
  SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) pads_started = true;
  // A software renderer draws into the window's surface; by default SDL shows that surface
  // through an accelerated renderer of its own, which on a machine without a GPU loads a
  // whole GL stack (over 60 MB) to copy one picture. The plain framebuffer does it alone.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosen = asked && *asked;
  const RendererChoice choice = ChooseRenderer(gl_name, chosen);
  if (!choice.software)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
  const bool fallback = !renderer && !choice.software;
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    renderer_why = fmt::format("renderer {}: {}", info.name ? info.name : "?",
                               fallback ? "no accelerated renderer could be made" : choice.why);
  }
  if (!renderer) {
    error = fmt::format("no renderer: {}", SDL_GetError());
    return false;
  }
  // The logical size letterboxes the canvas and maps mouse and finger events onto it.
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  if (!canvas) {
    error = fmt::format("no canvas texture: {}", SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
  return true;
}

void Backend::Impl::Stop() {
  painter.reset();
  text.reset();      // textures go before their renderer
  textures.reset();
  channels.reset();
  for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
  pads.clear();
  if (pads_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  pads_started = false;
  if (canvas) SDL_DestroyTexture(canvas);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  canvas = nullptr;
  renderer = nullptr;
  surface = nullptr;
  window = nullptr;
  if (video) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  video = false;
}

Backend::Backend(BackendOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  if (!impl_->Start()) impl_->Stop();
}

Backend::~Backend() { impl_->Stop(); }

bool Backend::ok() const { return impl_->renderer != nullptr; }
const std::string& Backend::error() const { return impl_->error; }
void Backend::SetLog(host::Log* log) {
  impl_->warnings.SetLog(log);
  if (log && !impl_->renderer_why.empty()) log->Info(impl_->renderer_why);
}

host::Mixer& Backend::mixer() {
  if (impl_->channels && impl_->channels->ok()) return *impl_->channels;
  return impl_->silent;
}

bool Backend::PollEvents(host::Input& input, std::vector<Key>& keys) {
  if (!impl_->video) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) impl_->OpenPad(e.cdevice.which);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) impl_->ClosePad(e.cdevice.which);
    ApplyEvent(e, input, keys, impl_->pointer, impl_->window_state, &impl_->controls);
  }
  impl_->FitPicture();
  if (impl_->window_state.textures_lost) {
    // The device dropped every texture: make them again from the sprites on the next draw.
    impl_->window_state.textures_lost = false;
    if (impl_->textures) impl_->textures->Clear();
    if (impl_->text) impl_->text->Clear();
    if (impl_->canvas) {
      SDL_DestroyTexture(impl_->canvas);
      impl_->canvas =
          SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    }
  }
  return !impl_->window_state.closed;
}

bool Backend::Minimised() const { return impl_->window_state.minimised; }
bool Backend::Focused() const { return impl_->window_state.focused; }
const ControlState& Backend::Controls() const { return impl_->controls; }
int Backend::Gamepads() const { return static_cast<int>(impl_->pads.size()); }
void Backend::SetHighlight(const host::Object* object) {
  impl_->highlight = ObjRef(const_cast<host::Object*>(object));
}

void Backend::SetStepBlend(float blend) { impl_->blend = std::clamp(blend, 0.0f, 1.0f); }

void Backend::Draw(host::World& world, host::Resources& resources) {
  Impl& m = *impl_;
  if (!m.renderer || (m.window && !m.canvas)) return;
  if (m.canvas) SDL_SetRenderTarget(m.renderer, m.canvas);
  m.painter->Paint(world, resources, m.blend);
  m.DrawHighlight();
  if (m.canvas) {
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    FillMargins(m.renderer, m.painter->LastBackdrop(), m.painter->LastCovers());
    SDL_RenderCopy(m.renderer, m.canvas, nullptr, nullptr);
  }
  SDL_RenderPresent(m.renderer);
  m.drawn = true;
}

bool Backend::ReadPixels(host::Pixels* out) {
  Impl& m = *impl_;
  if (!m.renderer || !m.drawn) return false;
  out->width = kWidth;
  out->height = kHeight;
  out->rgba.assign(static_cast<size_t>(kWidth) * kHeight, 0);
  if (m.canvas) SDL_SetRenderTarget(m.renderer, m.canvas);
  const int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->rgba.data(), kWidth * 4);
  if (m.canvas) SDL_SetRenderTarget(m.renderer, nullptr);
  return rc == 0;
}

bool Backend::SaveScreenshot(const std::string& png_path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  host::Pixels pixels;
  if (!ReadPixels(&pixels)) return fail("nothing drawn yet");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                      pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return fail(SDL_GetError());
  // Encoded in memory, then written by a writer that checks every byte to the close:
  // SDL_image's own file writing does not report a failed close.
  std::vector<unsigned char> png;
  const bool encoded = EncodePng(s, &png);
  SDL_FreeSurface(s);
  if (!encoded) return fail(IMG_GetError());
  std::string why;
  if (!host::OutputFile::WriteWhole(png_path, png.data(), png.size(), &why)) return fail(why);
  return true;
}

void Backend::ToggleFullscreen() {
  if (!impl_->window) return;
  impl_->RequestFullscreen(!Fullscreen());
}

void Backend::RestorePlace(const WindowPlace& place) {
  Impl& m = *impl_;
  if (!m.window) return;
  const WindowPlace fit = ClampToDisplays(place);
  if (fit.width > 0) {
    SDL_SetWindowSize(m.window, fit.width, fit.height);
    SDL_SetWindowPosition(m.window, fit.x, fit.y);
    m.windowed = fit;
    m.windowed.fullscreen = false;
  }
  if (place.fullscreen && !Fullscreen()) m.RequestFullscreen(true);
}

std::optional<WindowPlace> Backend::Place() const {
  if (!impl_->window) return std::nullopt;
  WindowPlace place = impl_->windowed;
  place.fullscreen = Fullscreen();
  return place;
}

double Backend::RefreshRate() const {
  if (!impl_->window) return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool Backend::Fullscreen() const {
  return impl_->window &&
         (impl_->own_fullscreen || (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void Backend::PauseAudio(bool paused) {
  if (impl_->channels) impl_->channels->Pause(paused);
}

void Backend::SetNeverSleep(bool on) {
  if (!impl_->video) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

int Backend::LastDrawQuads() const { return impl_->painter ? impl_->painter->LastQuads() : 0; }

std::string Backend::Describe() const {
  const Impl& m = *impl_;
  SDL_RendererInfo info{};
  if (m.renderer) SDL_GetRendererInfo(m.renderer, &info);
  return fmt::format("{}; renderer {}; audio {}; font {}", VersionText(), info.name ? info.name : "none",
                     m.channels && m.channels->ok() ? m.channels->driver() : "off",
                     m.text && !m.text->FontFile().empty() ? m.text->FontFile() : "not loaded yet");
}

}  // namespace host::sdl
