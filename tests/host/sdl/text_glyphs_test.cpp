#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host/sdl/font_lookup.h"
#include "host/sdl/text_lines.h"

namespace {

// Every character of every string literal in the game's sources, and printable ASCII (the
// numbers and names the game formats). The web page's font is cut to the same set, so this
// fails when a text would show a box there, or on a desktop whose face lacks a character.
std::set<char32_t> GameCharacters() {
  std::set<char32_t> chars;
  for (char32_t c = 0x20; c < 0x7f; ++c) chars.insert(c);
  const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const char* dir : {"app", "host", "rules", "table", "bonus", "fishroom", "frontend", "ads", "util", "content"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(ZEDI_SOURCE_DIR) + "/" + dir)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
        const std::string body = (*it)[1];
        for (size_t i = 0; i < body.size();) {  // UTF-8: only the characters past ASCII matter here
          const auto b = static_cast<unsigned char>(body[i]);
          const int len = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
          if (len > 1 && i + len <= body.size()) {
            char32_t c = b & (0x3f >> (len - 1));
            for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(body[i + k]) & 0x3f);
            chars.insert(c);
          }
          i += len;
        }
      }
    }
  }
  return chars;
}

TEST(TextGlyphs, EveryCharacterOfTheGamesTextsHasAGlyphInBothWeights) {
  const std::set<char32_t> chars = GameCharacters();
  ASSERT_GT(chars.size(), 200u) << "the sources' texts were not found";
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::string family = host::sdl::TextSettings{}.family;
  for (bool bold : {false, true}) {
    const host::sdl::FontFace face = host::sdl::FindFontFace(family, bold);
    ASSERT_TRUE(face.exact) << "no \"" << family << "\" face";
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 24, face.index);
    ASSERT_NE(font, nullptr) << face.file << ": " << TTF_GetError();
    std::string missing;
    for (char32_t c : chars)
      if (!TTF_GlyphIsProvided32(font, c)) missing += fmt::format(" U+{:04X}", static_cast<uint32_t>(c));
    EXPECT_EQ(missing, "") << face.file << (bold ? " (bold)" : "") << " lacks glyphs";
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

}  // namespace
