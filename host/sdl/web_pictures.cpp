#ifdef __EMSCRIPTEN__
// The browser's keep of painted pictures. The page copies its cache storage into the folder
// /pictures (web/pre.js: the first frame's pictures before the program starts, the others
// during play), one file per picture: width and height (two 32-bit words) and the ARGB
// words. A picture painted now is written into the cache storage by the page, in the
// background.
#include <emscripten.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "host/resources.h"
#include "host/sdl/platform.h"

namespace host::sdl {
namespace {

constexpr std::string_view kFolder = "/pictures/";

// The picture's file in kFolder; the part after kFolder is its name in the page's cache.
std::string FileName(const std::string& key) { return std::string(kFolder) + PagePictureName(key); }

class CachedPictures : public host::PictureKeep {
 public:
  bool Find(const std::string& key, host::Pixels* out) override {
    const std::string name = FileName(key);
    // The page waits, on the next start, for the pictures asked for before the first frame.
    EM_ASM({ if (Module.zediPictureAsked) Module.zediPictureAsked(UTF8ToString($0)); }, name.c_str() + kFolder.size());
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return false;
    uint32_t size[2] = {0, 0};
    bool ok = std::fread(size, sizeof size, 1, f) == 1 && size[0] > 0 && size[1] > 0 && size[0] <= 8192 && size[1] <= 8192;
    if (ok) {
      out->width = static_cast<int>(size[0]);
      out->height = static_cast<int>(size[1]);
      // Read into memory of its own, then copied in whole: growing the vector would first
      // zero it word by word, a share of a phone's first frame.
      const size_t words = static_cast<size_t>(size[0]) * size[1];
      const std::unique_ptr<uint32_t[]> read(new uint32_t[words]);
      ok = std::fread(read.get(), sizeof(uint32_t), words, f) == words;
      if (ok) out->rgba.assign(read.get(), read.get() + words);
    }
    std::fclose(f);
    std::remove(name.c_str());  // in memory twice otherwise
    if (ok) EM_ASM({ Module.zediCachedSprites = (Module.zediCachedSprites || 0) + 1; });
    return ok;
  }

  void Keep(const std::string& key, const host::Pixels& pixels) override {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const std::string name = PagePictureName(key);
    EM_ASM({
      Module.zediPaintedSprites = (Module.zediPaintedSprites || 0) + 1;
      if (Module.zediKeepPicture) Module.zediKeepPicture(UTF8ToString($0), $1, $2, HEAPU8.slice($3, $3 + $1 * $2 * 4));
    }, name.c_str(), pixels.width, pixels.height, pixels.rgba.data());
  }
};

}  // namespace

std::string PagePictureName(const std::string& key) {
  std::string out;
  for (unsigned char c : key) {
    if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '@') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

bool WritePagePicture(const std::string& file, const host::Pixels& pixels) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  const uint32_t size[2] = {static_cast<uint32_t>(pixels.width), static_cast<uint32_t>(pixels.height)};
  const bool ok = std::fwrite(size, sizeof size, 1, f) == 1 &&
                  std::fwrite(pixels.rgba.data(), sizeof(uint32_t), pixels.rgba.size(), f) == pixels.rgba.size();
  return std::fclose(f) == 0 && ok;
}

host::PictureKeep* PagePictureKeep() {
  static CachedPictures keep;
  return &keep;
}

}  // namespace host::sdl
#endif
