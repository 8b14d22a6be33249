#include "host/sdl/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "host/resources.h"
#include "host/sdl/geometry.h"
#include "host/sdl/text_lines.h"
#include "host/sdl/textures.h"
#include "host/ui.h"
#include "host/world.h"

namespace host::sdl {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Fits `natural` inside `box` keeping its aspect (an Image with preserve_aspect).
Vec2 Fit(Vec2 box, Vec2 natural) {
  if (natural.x <= 0 || natural.y <= 0) return box;
  const float k = std::min(box.x / natural.x, box.y / natural.y);
  return {natural.x * k, natural.y * k};
}

Vec2 NaturalSize(const Sprite* sprite) {
  return sprite ? Vec2{static_cast<float>(sprite->width), static_cast<float>(sprite->height)} : Vec2{};
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

Painter::Painter(SDL_Renderer* renderer, SpriteTextures& textures, TextLines& text, PaintSettings settings)
    : renderer_(renderer), textures_(textures), text_(text), settings_(settings) {}

void Painter::Paint(World& world, Resources& resources, float blend) {
  quads_ = 0;
  world_ = &world;
  blend_ = blend;
  backdrop_ = {};
  covers_.clear();
  const SDL_Color c = ToSdl(settings_.clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // plain rectangles blend by their alpha
  for (Object* o : world.DrawOrder()) {
    if (!o->ActiveInHierarchy()) continue;
    if (auto* image = o->Get<Image>(); image && image->enabled) DrawImage(*o, *image, resources);
    if (auto* sprite = o->Get<SpriteRenderer>(); sprite && sprite->enabled) DrawSprite(*o, *sprite, resources);
    if (auto* text = o->Get<Text>(); text && text->enabled) DrawText(*o, *text);
    if (auto* mesh = o->Get<TextMesh>(); mesh && mesh->enabled) DrawTextMesh(*o, *mesh);
  }
  world_ = nullptr;
}

Placement Painter::Placed(const Object& o, Vec2 natural) const {
  Placement pl = Place(o, natural);
  if (world_ && blend_ < 1) {
    const Vec3 at = world_->DrawnPosition(o, blend_);
    pl.centre = ToCanvas({at.x, at.y});
  }
  return pl;
}

void Painter::Quad(SDL_Texture* texture, const Placement& placement, float left, float bottom, float right, float top,
                   const Color (&corners)[4], bool mirror_u) {
  ++quads_;
  SDL_Color sdl[4];
  for (int i = 0; i < 4; ++i) sdl[i] = ToSdl(corners[i]);
  const bool one_colour = std::all_of(sdl + 1, sdl + 4, [&](const SDL_Color& c) {
    return c.r == sdl[0].r && c.g == sdl[0].g && c.b == sdl[0].b && c.a == sdl[0].a;
  });
  if (one_colour) {
    // A plain copy: several times cheaper than geometry in SDL's software renderer.
    Copy(texture, placement, left, bottom, right, top, corners[0], mirror_u);
    return;
  }
  const auto p = LocalRectToCanvas(placement, left, bottom, right, top);
  const float u0 = mirror_u ? 1.0f : 0.0f, u1 = 1.0f - u0;
  // Texture v runs down the image: the rect's bottom edge samples v = 1.
  const SDL_FPoint uv[4] = {{u0, 1}, {u0, 0}, {u1, 0}, {u1, 1}};
  SDL_Vertex v[5];
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, sdl[i], uv[i]};
  // SDL's software renderer blits any two triangles that line up with the axes as one
  // plain copy and so loses a quarter turn; a fan round the centre is never taken so.
  const float quarter = std::fmod(std::abs(placement.angle), 180.0f);
  if (std::abs(quarter - 90.0f) < 0.5f) {
    Color mid{0, 0, 0, 0};
    for (const Color& c : corners) mid = {mid.r + c.r / 4, mid.g + c.g / 4, mid.b + c.b / 4, mid.a + c.a / 4};
    v[4] = {{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2}, ToSdl(mid), {0.5f, 0.5f}};
    static constexpr int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    SDL_RenderGeometry(renderer_, texture, v, 5, kFan, 12);
  } else {
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
  }
}

void Painter::Copy(SDL_Texture* texture, const Placement& placement, float left, float bottom, float right, float top,
                   Color color, bool mirror_u) {
  // Negative scales mirror the rect about the object's centre, and its picture with it.
  int flip = mirror_u ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  if (placement.flip_x) {
    std::tie(left, right) = std::make_pair(-right, -left);
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (placement.flip_y) {
    std::tie(bottom, top) = std::make_pair(-top, -bottom);
    flip ^= SDL_FLIP_VERTICAL;
  }
  const float sx = placement.scale.x, sy = placement.scale.y;
  const SDL_FRect dst{placement.centre.x + left * sx, placement.centre.y - top * sy, (right - left) * sx,
                      (top - bottom) * sy};
  const SDL_Color c = ToSdl(color);
  if (!texture) {
    if (placement.angle == 0) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    texture = textures_.White();
  }
  if (!texture) return;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const SDL_FPoint pivot{placement.centre.x - dst.x, placement.centre.y - dst.y};  // turn about the object's centre
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, placement.angle, &pivot, static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawImage(const Object& o, const Image& image, Resources& resources) {
  Placement pl = Placed(o, NaturalSize(image.sprite));
  Color color = image.color;
  float shrink = 1;
  if (const auto* button = o.Get<Button>(); button && button->pressed()) {
    color = Shade(color, settings_.pressed_shade);
    shrink = settings_.pressed_scale;
  }
  Vec2 rect = (o.size.x != 0 || o.size.y != 0) ? o.size : NaturalSize(image.sprite);
  rect = {std::abs(rect.x) * shrink, std::abs(rect.y) * shrink};
  SDL_Texture* texture = nullptr;
  if (image.sprite) {
    texture = textures_.For(*image.sprite, resources);
    if (!texture) return;
    if (image.preserve_aspect) rect = Fit(rect, NaturalSize(image.sprite));
  }
  if (rect.x <= 0 || rect.y <= 0 || color.a <= 0) return;
  const Color corners[4] = {color, color, color, color};
  Quad(texture, pl, -rect.x / 2, -rect.y / 2, rect.x / 2, rect.y / 2, corners);
  const bool whole_canvas = pl.angle == 0 && std::abs(pl.centre.x - kScreenWidth / 2) < 1 &&
                            std::abs(pl.centre.y - kScreenHeight / 2) < 1 && rect.x * pl.scale.x >= kScreenWidth - 1 &&
                            rect.y * pl.scale.y >= kScreenHeight - 1;
  if (!whole_canvas) return;
  const SDL_Color c = ToSdl(color);
  Cover cover{texture, c.r, c.g, c.b, c.a, {}};
  cover.box.w = rect.x * pl.scale.x;
  cover.box.h = rect.y * pl.scale.y;
  cover.box.x = pl.centre.x - cover.box.w / 2;
  cover.box.y = pl.centre.y - cover.box.h / 2;
  if (texture && color.a >= 1) {
    backdrop_ = cover;
    covers_.clear();
  } else {
    covers_.push_back(cover);
  }
}

void Painter::DrawSprite(const Object& o, const SpriteRenderer& sprite, Resources& resources) {
  if (!sprite.sprite || sprite.color.a <= 0) return;
  SDL_Texture* texture = textures_.For(*sprite.sprite, resources);
  if (!texture) return;
  const Placement pl = Placed(o, NaturalSize(sprite.sprite));
  const Vec2 rect = (o.size.x != 0 || o.size.y != 0) ? o.size : NaturalSize(sprite.sprite);
  const float w = std::abs(rect.x), h = std::abs(rect.y);
  const Color c = sprite.color;
  const Color corners[4] = {c, c, c, c};
  Quad(texture, pl, -w / 2, -h / 2, w / 2, h / 2, corners, sprite.flip_x);
}

LineStyle Painter::StyleFor(int size, bool bold, Color outline) const {
  const int outline_px = outline.a > 0 ? std::max(1, size / std::max(1, settings_.outline_divisor)) : 0;
  return {size, bold, outline_px};
}

void Painter::DrawText(const Object& o, const Text& text) {
  if (text.text.empty() || text.font_size <= 0) return;
  auto lines = SplitLines(text.text);
  LineStyle style = StyleFor(text.font_size, text.bold, text.outline);
  if (text.fit && o.size.x > 0 && o.size.y > 0) lines = FitLines(lines, o.size, text, style);
  const int skip = text_.LineSkip(style.size, style.bold);
  if (skip <= 0) return;
  float widest = 0;
  for (const auto& line : lines)
    if (const RenderedLine* r = text_.Line(line, style)) widest = std::max(widest, static_cast<float>(r->width));
  const auto mesh = text.Mesh(widest, static_cast<float>(skip), static_cast<int>(lines.size()));
  std::vector<Color> colours;
  if (mesh.size() == lines.size() * 4) {
    for (const auto& v : mesh) colours.push_back(v.color);
  } else {
    colours.assign(lines.size() * 4, text.color);  // a modifier that reshaped the mesh: plain colour
  }
  DrawLines(Placed(o), o.size, lines, style, text.align, text.outline, colours);
}

float Painter::LineWidth(const std::string& line, const LineStyle& style) {
  const RenderedLine* r = text_.Line(line, style);
  return r ? static_cast<float>(r->width + 2 * style.outline) : 0;
}

std::vector<std::string> Painter::WrapLines(const std::vector<std::string>& lines, float width, const LineStyle& style) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (LineWidth(line, style) <= width) {
      out.push_back(line);
      continue;
    }
    // Greedy at spaces: a word wider than the rect stays whole, for the size to shrink.
    std::string current;
    size_t start = 0;
    while (start <= line.size()) {
      size_t end = line.find(' ', start);
      if (end == std::string::npos) end = line.size();
      const std::string word = line.substr(start, end - start);
      const std::string joined = current.empty() ? word : current + " " + word;
      if (current.empty() || LineWidth(joined, style) <= width) {
        current = joined;
      } else {
        out.push_back(current);
        current = word;
      }
      start = end + 1;
    }
    out.push_back(current);
  }
  return out;
}

std::vector<std::string> Painter::FitLines(const std::vector<std::string>& lines, Vec2 rect, const Text& text,
                                           LineStyle& style) {
  const int smallest = std::max(8, text.font_size / 2);
  std::vector<std::string> fitted = lines;
  for (int size = text.font_size; size >= smallest; --size) {
    style = StyleFor(size, text.bold, text.outline);
    fitted = WrapLines(lines, rect.x, style);
    float widest = 0;
    for (const auto& line : fitted) widest = std::max(widest, LineWidth(line, style));
    const float height = static_cast<float>(text_.LineSkip(size, text.bold)) * static_cast<float>(fitted.size());
    if (widest <= rect.x && height <= rect.y) break;
  }
  return fitted;
}

void Painter::DrawTextMesh(const Object& o, const TextMesh& text) {
  if (text.text.empty() || text.font_size <= 0) return;
  const auto lines = SplitLines(text.text);
  const std::vector<Color> colours(lines.size() * 4, text.color);
  const Color no_outline{0, 0, 0, 0};
  DrawLines(Placed(o), o.size, lines, StyleFor(text.font_size, false, no_outline), Align::kCenter, no_outline, colours);
}

void Painter::DrawLines(const Placement& placement, Vec2 rect, const std::vector<std::string>& lines,
                        const LineStyle& style, Align align, Color outline, const std::vector<Color>& colours) {
  const float skip = static_cast<float>(text_.LineSkip(style.size, style.bold));
  const float half_w = std::abs(rect.x) / 2;
  // The block of lines is centred vertically in the rect; each line aligned across it.
  const float block_top = skip * static_cast<float>(lines.size()) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const RenderedLine* r = text_.Line(lines[i], style);
    if (!r) continue;
    const float w = static_cast<float>(r->width), h = static_cast<float>(r->height);
    const float top = block_top - skip * static_cast<float>(i);
    float left = -w / 2;
    if (align == Align::kLeft) left = -half_w;
    if (align == Align::kRight) left = half_w - w;
    const Color corner[4] = {colours[i * 4], colours[i * 4 + 1], colours[i * 4 + 2], colours[i * 4 + 3]};
    if (r->outline) {
      Color oc = outline;
      oc.a *= corner[1].a;
      const Color oc4[4] = {oc, oc, oc, oc};
      const float op = static_cast<float>(style.outline);
      Quad(r->outline, placement, left - op, top + op - static_cast<float>(r->outline_height),
           left - op + static_cast<float>(r->outline_width), top + op, oc4);
    }
    Quad(r->fill, placement, left, top - h, left + w, top, corner);
  }
}

}  // namespace host::sdl
