#include "host/sdl/backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "host/sdl/channel_mixer.h"
#include "host/sdl/events.h"
#include "host/sdl/geometry.h"
#include "host/sdl/painter.h"
#include "host/sdl/text_lines.h"
#include "host/sdl/textures.h"
#include "host/sdl/warnings.h"

namespace host::sdl {
namespace {

constexpr int kWidth = static_cast<int>(kScreenWidth);
constexpr int kHeight = static_cast<int>(kScreenHeight);

}  // namespace

struct Backend::Impl {
  BackendOptions options;
  std::string error;
  Warnings warnings;
  bool video = false;  // the SDL video subsystem is ours to quit
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless: what the software renderer draws on
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;   // windowed: each frame is drawn here, then shown letterboxed
  std::unique_ptr<SpriteTextures> textures;
  std::unique_ptr<TextLines> text;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<ChannelMixer> channels;
  NullMixer silent;
  PointerState pointer;
  WindowState window_state;
  bool drawn = false;

  bool Start();
  bool MakeWindow();
  bool MakeOffscreen();
  void Stop();
};

bool Backend::Impl::Start() {
  // Headless runs need no display: SDL's dummy video driver, unless one was chosen.
  const bool pick_dummy = options.headless && !std::getenv("SDL_VIDEODRIVER");
  if (pick_dummy) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (pick_dummy) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!video) {
    error = fmt::format("SDL video did not start: {}", SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  if (!(options.headless ? MakeOffscreen() : MakeWindow())) return false;
  textures = std::make_unique<SpriteTextures>(renderer, warnings);
  text = std::make_unique<TextLines>(renderer,
                                     TextSettings{.family = options.font_family, .cache_lines = options.text_cache_lines},
                                     warnings);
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
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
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
void Backend::SetLog(host::Log* log) { impl_->warnings.SetLog(log); }

host::Mixer& Backend::mixer() {
  if (impl_->channels && impl_->channels->ok()) return *impl_->channels;
  return impl_->silent;
}

bool Backend::PollEvents(host::Input& input, std::vector<Key>& keys) {
  if (!impl_->video) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) ApplyEvent(e, input, keys, impl_->pointer, impl_->window_state);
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

void Backend::Draw(host::World& world, host::Resources& resources) {
  Impl& m = *impl_;
  if (!m.renderer || (m.window && !m.canvas)) return;
  if (m.canvas) SDL_SetRenderTarget(m.renderer, m.canvas);
  m.painter->Paint(world, resources);
  if (m.canvas) {
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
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

bool Backend::SaveScreenshot(const std::string& png_path) {
  host::Pixels pixels;
  if (!ReadPixels(&pixels)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                      pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool saved = IMG_SavePNG(s, png_path.c_str()) == 0;
  SDL_FreeSurface(s);
  return saved;
}

void Backend::ToggleFullscreen() {
  if (!impl_->window) return;
  SDL_SetWindowFullscreen(impl_->window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Backend::Fullscreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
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
