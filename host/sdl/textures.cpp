#include "host/sdl/textures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "host/resources.h"
#include "host/sdl/override_load.h"
#include "host/sdl/warnings.h"

namespace host::sdl {
namespace {

std::string KeyOf(const Sprite& sprite) {
  return sprite.path.empty() ? fmt::format("@{}", static_cast<const void*>(&sprite)) : sprite.path;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, Warnings& warnings) : renderer_(renderer), warnings_(warnings) {}

SpriteTextures::~SpriteTextures() { Clear(); }

void SpriteTextures::Clear() {
  for (auto& [key, texture] : textures_)
    if (texture) SDL_DestroyTexture(texture);
  textures_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
}

SDL_Texture* SpriteTextures::White() {
  if (white_) return white_;
  const uint32_t pixel = 0xffffffff;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(&pixel), 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  white_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  return white_;
}

SDL_Texture* SpriteTextures::For(const Sprite& sprite, Resources& resources) {
  const std::string key = KeyOf(sprite);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  SDL_Texture* texture = Make(sprite, resources);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  textures_[key] = texture;
  return texture;
}

SDL_Texture* SpriteTextures::Make(const Sprite& sprite, Resources& resources) {
  if (!sprite.file.empty()) {
    std::string why;
    if (SDL_Surface* s = LoadOverridePicture(sprite.file, &why)) {
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (t) return t;
      why = SDL_GetError();
    }
    // A file that will not serve gives way to the painted piece (said once, by the resources).
    resources.RefuseFile(sprite, why);
  }
  const Pixels* pixels = resources.Paint(sprite);
  if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
      pixels->rgba.size() < static_cast<size_t>(pixels->width) * static_cast<size_t>(pixels->height)) {
    warnings_.Once("sprite:" + sprite.path, fmt::format("sprite \"{}\" has no pixels", sprite.path));
    return nullptr;
  }
  // 0xAARRGGBB words are SDL's packed ARGB8888, whatever the byte order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(pixels->rgba.data()), pixels->width, pixels->height, 32, pixels->width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!t) warnings_.Once("sprite:" + sprite.path, fmt::format("sprite \"{}\": {}", sprite.path, SDL_GetError()));
  return t;
}

}  // namespace host::sdl
