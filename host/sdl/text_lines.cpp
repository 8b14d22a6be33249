#include "host/sdl/text_lines.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

#include "host/sdl/font_lookup.h"
#include "host/sdl/warnings.h"

namespace host::sdl {
namespace {

constexpr int kMaxSize = 400;  // beyond this a typo, not a design

void DestroyLine(RenderedLine& line) {
  if (line.fill) SDL_DestroyTexture(line.fill);
  if (line.outline) SDL_DestroyTexture(line.outline);
  line = {};
}

SDL_Texture* WhiteText(SDL_Renderer* renderer, TTF_Font* font, const std::string& utf8, int* w, int* h) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  *w = surface->w;
  *h = surface->h;
  SDL_FreeSurface(surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

}  // namespace

struct TextLines::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

TextLines::TextLines(SDL_Renderer* renderer, TextSettings settings, Warnings& warnings)
    : renderer_(renderer), settings_(std::move(settings)), warnings_(warnings) {
  TTF_Init();  // counted: paired with TTF_Quit below
}

TextLines::~TextLines() {
  Clear();
  TTF_Quit();
}

void TextLines::Clear() {
  for (Entry& e : lru_) DestroyLine(e.line);
  lru_.clear();
  index_.clear();
  fonts_.clear();
}

void TextLines::Locate() {
  if (located_) return;
  located_ = true;
  FontFace face = FindFontFace(settings_.family, false);
  FontFace bold = FindFontFace(settings_.family, true);
  if (!face.exact) {
    FontFace fallback = FindFontFace(settings_.fallback_family, false, settings_.fallback_lang);
    if (!fallback.file.empty())
      warnings_.Once("font:" + settings_.family,
                     fmt::format("font \"{}\" not found; texts use \"{}\" ({}); {} for the game's own", settings_.family,
                                 fallback.family, fallback.file, settings_.how_to_get));
    face = fallback;
    bold = FindFontFace(settings_.fallback_family, true, settings_.fallback_lang);
  }
  face_file_ = face.file;
  face_index_ = face.index;
  bold_file_ = bold.file;
  bold_index_ = bold.index;
  synthetic_bold_ = bold.file.empty() || (bold.file == face.file && bold.index == face.index);
}

bool TextLines::Usable(std::string* error) {
  Locate();
  if (face_file_.empty()) {
    *error = fmt::format("no font to draw the texts with: \"{}\" is not installed and no other font was found; {}",
                         settings_.family, settings_.how_to_get);
    return false;
  }
  SDL_ClearError();  // what is said must be this open's own failure
  if (FontFor(LineStyle{}.size, false, 0)) return true;
  const std::string why = SDL_GetError();
  *error = fmt::format("no font to draw the texts with: {} did not open ({}); {}", face_file_,
                       why.empty() ? "not a font SDL_ttf can read" : why, settings_.how_to_get);
  return false;
}

TextLines::Font* TextLines::FontFor(int size, bool bold, int outline) {
  size = std::clamp(size, 1, kMaxSize);
  const auto key = std::make_tuple(size, bold, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second->font ? it->second.get() : nullptr;
  Locate();
  auto font = std::make_unique<Font>();
  const bool own_bold = bold && !synthetic_bold_;
  const std::string& file = own_bold ? bold_file_ : face_file_;
  if (!file.empty()) {
    SDL_ClearError();
    font->font = TTF_OpenFontIndex(file.c_str(), size, own_bold ? bold_index_ : face_index_);
  }
  if (!font->font) {
    warnings_.Once("font-open:" + file, fmt::format("font \"{}\" did not open: {}", file, TTF_GetError()));
  } else {
    if (bold && synthetic_bold_) TTF_SetFontStyle(font->font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font->font, outline);
    TTF_SetFontHinting(font->font, TTF_HINTING_LIGHT);
  }
  Font* out = font->font ? font.get() : nullptr;
  fonts_[key] = std::move(font);  // a failed open is remembered, not retried every frame
  return out;
}

int TextLines::LineSkip(int size, bool bold) {
  Font* f = FontFor(size, bold, 0);
  return f ? TTF_FontLineSkip(f->font) : 0;
}

const RenderedLine* TextLines::Line(const std::string& utf8, const LineStyle& style) {
  if (utf8.empty()) return nullptr;
  const std::string key = fmt::format("{}|{}|{}|{}", style.size, style.bold ? 1 : 0, style.outline, utf8);
  auto hit = index_.find(key);
  if (hit != index_.end()) {
    lru_.splice(lru_.begin(), lru_, hit->second);
    return &hit->second->line;
  }
  Font* font = FontFor(style.size, style.bold, 0);
  if (!font) return nullptr;
  RenderedLine line;
  line.fill = WhiteText(renderer_, font->font, utf8, &line.width, &line.height);
  if (!line.fill) return nullptr;
  if (style.outline > 0) {
    if (Font* grown = FontFor(style.size, style.bold, style.outline))
      line.outline = WhiteText(renderer_, grown->font, utf8, &line.outline_width, &line.outline_height);
  }
  lru_.push_front({key, line});
  index_[key] = lru_.begin();
  Evict();
  return &lru_.front().line;
}

void TextLines::Evict() {
  while (lru_.size() > std::max<size_t>(settings_.cache_lines, 1)) {
    Entry& last = lru_.back();
    index_.erase(last.key);
    DestroyLine(last.line);
    lru_.pop_back();
  }
}

}  // namespace host::sdl
