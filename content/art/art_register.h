#pragma once
// The sprite catalogue: every painted sprite with its natural size, and its registration.

#include <functional>
#include <string>
#include <vector>

#include "host/resources.h"

namespace art {

struct SpriteDef {
  std::string path;
  int width = 0, height = 0;  // natural size in reference pixels
  std::function<host::Pixels()> paint;
};

std::vector<SpriteDef> Catalogue();          // every sprite of art_paths.h and every fish picture
void RegisterArt(host::Resources& resources);  // adds the whole catalogue

}  // namespace art
