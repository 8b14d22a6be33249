/*
 * Builds a fontconfig pattern from the family, weight and language, and copies the best match into
 * a FontFace. When no pattern or match can be had, the face goes back with an empty file.
 */
#ifndef __EMSCRIPTEN__  // the web build's lookup is web_font_lookup.cpp
#include "host/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace host::sdl {

FontFace FindFontFace(const std::string& family, bool bold, const std::string& lang) {
  FontFace face;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return face;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);  // SDL_ttf cannot size bitmap fonts
  if (!lang.empty()) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    // The pattern holds its own copy of the set, so this one is freed here.
    FcLangSetDestroy(langs);
  }
  // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
  // what is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return face;
  // Strings read from the match belong to it, so they are copied before it is destroyed.
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
    face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  // A face lists its family under several names (and languages); any of them counts.
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string n = reinterpret_cast<const char*>(name);
    // The first name stands unless a later one equals the family asked for, ignoring case.
    if (i == 0) face.family = n;
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
      face.family = n;
      face.exact = true;
    }
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace host::sdl
#endif
