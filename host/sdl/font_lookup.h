#pragma once
// Finding font files through fontconfig, as `fc-match FAMILY` would.

#include <string>

namespace host::sdl {

struct FontFace {
  std::string file;    // a .ttf, .otf or .ttc
  int index = 0;       // the face inside a collection (TTF_OpenFontIndex)
  std::string family;  // the family fontconfig matched
  bool exact = false;  // the matched face carries the family asked for
};

// The best scalable face for `family` (bold or regular), preferring faces that cover
// `lang` ("zh-tw"; "" for any). fontconfig always answers with something; `exact` says
// whether it is the family asked for. Empty file: no font at all.
FontFace FindFontFace(const std::string& family, bool bold, const std::string& lang = "");

}  // namespace host::sdl
