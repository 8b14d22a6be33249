#pragma once
// One texture per sprite: its PNG file when it has one, else its painted pixels.

#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace host {
struct Sprite;
class Resources;
}  // namespace host

namespace host::sdl {

class Warnings;

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, Warnings& warnings);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The sprite's texture, made on first use; nullptr (warned once) when it cannot be made.
  // Keyed by resource path, so a sprite registered again (a fresh game) reuses its texture.
  SDL_Texture* For(const Sprite& sprite, Resources& resources);
  SDL_Texture* White();  // 1 x 1 white, for turned plain rectangles
  void Clear();          // the renderer lost its textures
  size_t Count() const { return textures_.size(); }

 private:
  SDL_Texture* Make(const Sprite& sprite, Resources& resources);
  SDL_Renderer* renderer_;
  Warnings& warnings_;
  std::unordered_map<std::string, SDL_Texture*> textures_;  // nullptr remembers a failure
  SDL_Texture* white_ = nullptr;
};

}  // namespace host::sdl
