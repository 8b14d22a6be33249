// Paints the web app's icons from the game's own art: the title mark on the cabinet's purple,
// square. Runs under node at build time. Usage: make_icon SIZE OUT.png ...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/art/art_paths.h"
#include "content/art/art_register.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: make_icon SIZE OUT.png [SIZE OUT.png ...]\n");
    return 2;
  }
  host::Pixels logo;
  for (const art::SpriteDef& def : art::Catalogue())
    if (def.path == art::kLoadingLogo) logo = def.paint();
  if (logo.rgba.empty()) {
    std::fprintf(stderr, "make_icon: no %s sprite\n", art::kLoadingLogo);
    return 1;
  }
  SDL_Surface* mark = SDL_CreateRGBSurfaceWithFormatFrom(logo.rgba.data(), logo.width, logo.height, 32,
                                                         logo.width * 4, SDL_PIXELFORMAT_ARGB8888);
  for (int a = 1; a + 1 < argc; a += 2) {
    const int size = std::atoi(argv[a]);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!mark || !icon) return 1;
    SDL_FillRect(icon, nullptr, SDL_MapRGB(icon->format, 0x2a, 0x08, 0x45));
    // The mark fits the middle 80 %, the safe zone of a maskable icon.
    const int w = size * 8 / 10, h = w * logo.height / logo.width;
    SDL_Rect at{(size - w) / 2, (size - h) / 2, w, h};
    SDL_SetSurfaceBlendMode(mark, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(mark, nullptr, icon, &at);
    if (IMG_SavePNG(icon, argv[a + 1]) != 0) {
      std::fprintf(stderr, "make_icon: %s: %s\n", argv[a + 1], IMG_GetError());
      return 1;
    }
    SDL_FreeSurface(icon);
  }
  SDL_FreeSurface(mark);
  return 0;
}
