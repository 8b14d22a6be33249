#pragma once
// Draws the world onto the current render target (the 480 x 854 canvas): every live
// object active in the hierarchy, in draw order, each with its Image, SpriteRenderer,
// Text and TextMesh in that order. A text's block of lines is centred vertically in its
// object's rect and each line placed across it by the text's alignment.

#include <string>
#include <vector>

#include "host/math.h"
#include "host/sdl/text_lines.h"
#include "host/ui.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class World;
class Object;
class Resources;
}  // namespace host

namespace host::sdl {

class SpriteTextures;
struct Placement;

struct PaintSettings {
  Color clear{0.06f, 0.07f, 0.1f, 1};  // behind everything
  float pressed_shade = 0.78f;          // a held button's image is darker ...
  float pressed_scale = 0.95f;          // ... and slightly smaller
  int outline_divisor = 14;             // outline width = font size / this, at least 1 pixel
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, SpriteTextures& textures, TextLines& text, PaintSettings settings = {});
  // Clears, then draws every object; `blend` < 1 draws moving objects between their places
  // before and after the latest logic step (World::DrawnPosition).
  void Paint(World& world, Resources& resources, float blend = 1);
  int LastQuads() const { return quads_; }        // quads drawn by the last Paint
  // What covered the whole canvas in the last Paint, for a window of another shape to fill
  // its margins with: the last opaque picture that did (the open screen's background, since
  // all else is drawn over it; its texture null when none did), and what covered it after, in
  // order: a modal's translucent veil, a plain colour. A cover's texture is null for a plain
  // colour.
  struct Cover {
    SDL_Texture* texture = nullptr;
    unsigned char r = 255, g = 255, b = 255, a = 255;  // its tint
    struct {
      float x = 0, y = 0, w = kScreenWidth, h = kScreenHeight;
    } box;  // where its picture was drawn, canvas pixels (it may reach past the canvas)
  };
  const Cover& LastBackdrop() const { return backdrop_; }
  const std::vector<Cover>& LastCovers() const { return covers_; }

 private:
  void DrawImage(const Object& o, const Image& image, Resources& resources);
  void DrawSprite(const Object& o, const SpriteRenderer& sprite, Resources& resources);
  void DrawText(const Object& o, const Text& text);
  void DrawTextMesh(const Object& o, const TextMesh& text);
  Placement Placed(const Object& o, Vec2 natural = {}) const;  // Place, at the drawn position
  LineStyle StyleFor(int size, bool bold, Color outline) const;
  // The lines of a fitting text as drawn in `rect`, and the style they are drawn in.
  std::vector<std::string> FitLines(const std::vector<std::string>& lines, Vec2 rect, const Text& text, LineStyle& style);
  std::vector<std::string> WrapLines(const std::vector<std::string>& lines, float width, const LineStyle& style);
  float LineWidth(const std::string& line, const LineStyle& style);
  // Lines laid out in the object's rect; `colours` has four per line (bl, tl, tr, br).
  void DrawLines(const Placement& placement, Vec2 rect, const std::vector<std::string>& lines, const LineStyle& style,
                 Align align, Color outline, const std::vector<Color>& colours);
  // The local y-up rect [left, right] x [bottom, top] of the object, textured (or plain
  // when texture is null), its corners tinted bottom-left, top-left, top-right, bottom-right.
  void Quad(SDL_Texture* texture, const Placement& placement, float left, float bottom, float right, float top,
            const Color (&corners)[4], bool mirror_u = false);
  void Copy(SDL_Texture* texture, const Placement& placement, float left, float bottom, float right, float top,
            Color color, bool mirror_u);  // one colour: a copy, not geometry

  SDL_Renderer* renderer_;
  SpriteTextures& textures_;
  TextLines& text_;
  PaintSettings settings_;
  int quads_ = 0;
  const World* world_ = nullptr;  // during Paint
  float blend_ = 1;
  Cover backdrop_;
  std::vector<Cover> covers_;
};

std::vector<std::string> SplitLines(const std::string& text);  // on "\n"; "" gives one empty line

}  // namespace host::sdl
