#pragma once
// Lines of text rendered with SDL2_ttf in white, so that colour (and a mesh modifier's
// vertex colours) tint them at draw time. Fonts are opened once per pixel size; lines
// are kept in a bounded cache, least recently used first out.

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace host::sdl {

class Warnings;

struct TextSettings {
  std::string family = "Noto Sans CJK TC";  // has the traditional Chinese glyphs
  std::string fallback_family = "sans-serif";  // when `family` is missing: the best face for
  std::string fallback_lang = "zh-tw";         // this language, so Chinese texts still show
  std::string how_to_get = "install the fonts-noto-cjk package";  // said when `family` is missing
  size_t cache_lines = 512;  // rendered lines kept
};

struct LineStyle {
  int size = 24;       // pixels
  bool bold = false;
  int outline = 0;     // outline width in pixels; 0: none
};

// One line, white on transparent. The outline texture is the glyphs grown by `outline`
// pixels on every side, drawn beneath the fill.
struct RenderedLine {
  SDL_Texture* fill = nullptr;
  SDL_Texture* outline = nullptr;
  int width = 0, height = 0;                  // of the fill
  int outline_width = 0, outline_height = 0;
};

class TextLines {
 public:
  TextLines(SDL_Renderer* renderer, TextSettings settings, Warnings& warnings);
  ~TextLines();
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  // Finds and opens the font now; false with one line saying which font is missing and how
  // to get it, when no face at all can draw text (texts would all be blank).
  bool Usable(std::string* error);

  // The line rendered (cached); nullptr for an empty line or when no font opened.
  // Colour is not part of the key: it is applied when the line is drawn.
  const RenderedLine* Line(const std::string& utf8, const LineStyle& style);
  int LineSkip(int size, bool bold);  // distance between baselines; 0 without a font
  const std::string& FontFile() const { return face_file_; }  // the regular face in use ("" before first use)
  size_t CachedLines() const { return lru_.size(); }
  void Clear();  // drops every texture and font (the renderer lost its textures)

 private:
  struct Font;
  struct Entry {
    std::string key;
    RenderedLine line;
  };
  Font* FontFor(int size, bool bold, int outline);
  void Locate();
  void Evict();

  SDL_Renderer* renderer_;
  TextSettings settings_;
  Warnings& warnings_;
  bool located_ = false;
  std::string face_file_, bold_file_;
  int face_index_ = 0, bold_index_ = 0;
  bool synthetic_bold_ = false;  // no bold face: SDL_ttf emboldens the regular one
  std::map<std::tuple<int, bool, int>, std::unique_ptr<Font>> fonts_;
  std::list<Entry> lru_;  // front: most recently used
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace host::sdl
