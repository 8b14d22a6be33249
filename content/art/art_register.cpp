/*
 * Gathers the sprite definitions of six art families into one list and registers each with its
 * path, size and paint function.
 */
#include "content/art/art_register.h"

#include "content/art/families.h"

namespace art {

std::vector<SpriteDef> Catalogue() {
  std::vector<SpriteDef> out;
  AddLampArt(out);
  AddButtonArt(out);
  AddPanelArt(out);
  AddSceneArt(out);
  AddBonusArt(out);
  AddFishArt(out);
  return out;
}

void RegisterArt(host::Resources& resources) {
  // The list is this loop's own temporary, so the paint functions can be moved out.
  for (SpriteDef& def : Catalogue()) resources.AddSprite(def.path, def.width, def.height, std::move(def.paint));
}

}  // namespace art
