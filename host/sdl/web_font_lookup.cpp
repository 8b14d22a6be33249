#ifdef __EMSCRIPTEN__
#include <cstdlib>

#include "host/sdl/font_lookup.h"

namespace host::sdl {

// The page carries its own faces: the game's CJK family cut to the characters its texts
// use (made at build time), regular and bold, preloaded in /fonts (ZEDI_FONT_DIR for the
// tests under node, which read the build's folder).
FontFace FindFontFace(const std::string& family, bool bold, const std::string&) {
  const char* dir = std::getenv("ZEDI_FONT_DIR");
  FontFace face;
  face.file = std::string(dir && *dir ? dir : "/fonts") + (bold ? "/zedi-bold.otf" : "/zedi-regular.otf");
  face.family = family;
  face.exact = true;
  return face;
}

}  // namespace host::sdl
#endif
