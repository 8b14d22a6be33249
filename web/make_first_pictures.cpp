// Paints the loading screen's pictures, the whole of a start's first frame, for the page to
// hand the program on a first start, when its cache storage has nothing kept yet: a phone
// took a third of a second to paint them. Each is written as the cache keeps a picture
// (width, height, then the ARGB words); a JSON object maps each picture's name in the cache
// to its file. Runs under node at build time.
// Usage: make_first_pictures PAGE_DIR LIST.json
#include <cstdio>
#include <string>

#include "content/art/art_paths.h"
#include "content/art/art_register.h"
#include "host/resources.h"
#include "host/sdl/platform.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_first_pictures PAGE_DIR LIST.json\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::string list = "{";
  int written = 0;
  for (const art::SpriteDef& def : art::Catalogue()) {
    if (def.path != art::kLoadingBackground && def.path != art::kLoadingLogo) continue;
    const std::string file = "first-" + std::to_string(++written) + ".pic";
    if (!host::sdl::WritePagePicture(dir + "/" + file, def.paint())) {
      std::fprintf(stderr, "make_first_pictures: %s/%s could not be written\n", dir.c_str(), file.c_str());
      return 1;
    }
    // The names are letters, digits, "._-@" and %XX: nothing to escape in JSON.
    const std::string name = host::sdl::PagePictureName(host::PictureKeep::Key(def.path, def.width, def.height));
    list += std::string(written > 1 ? "," : "") + "\"" + name + "\":\"" + file + "\"";
  }
  if (written != 2) {
    std::fprintf(stderr, "make_first_pictures: the loading screen's pictures are not in the catalogue\n");
    return 1;
  }
  std::FILE* f = std::fopen(argv[2], "w");
  if (!f || std::fputs((list + "}\n").c_str(), f) < 0 || std::fclose(f) != 0) {
    std::fprintf(stderr, "make_first_pictures: %s could not be written\n", argv[2]);
    return 1;
  }
  return 0;
}
