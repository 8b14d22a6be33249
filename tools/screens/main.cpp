// zedi-screens OUTDIR [SCENE...]: renders every screen of the game, headless, in both
// languages, into OUTDIR/<scene>-en.png and OUTDIR/<scene>-zh.png.

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game.h"
#include "host/sdl/backend.h"
#include "tools/screens/scenes.h"

// Returns 0 when every wanted picture was written, 1 when a scene was not reached or a file could
// not be written, and 2 for wrong usage or a backend that did not start.
int main(int argc, char** argv) {
  const std::string first = argc >= 2 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::printf("usage: zedi-screens OUTDIR [SCENE...]\n");
    return 0;
  }
  if (first.empty() || first[0] == '-') {  // an option is never taken for a folder to fill
    std::fprintf(stderr, "usage: zedi-screens OUTDIR [SCENE...]\n");
    return 2;
  }
  const std::string out = argv[1];
  std::filesystem::create_directories(out);
  host::sdl::Backend backend({.headless = true, .audio = false});
  if (!backend.ok()) {
    std::fprintf(stderr, "zedi-screens: %s\n", backend.error().c_str());
    return 2;
  }
  int missing = 0;
  for (const auto& scene : screens::AllScenes()) {
    // With no scene named after the folder, all of them are wanted.
    bool wanted = argc == 2;
    for (int i = 2; i < argc; ++i) wanted |= scene.name == argv[i];
    if (!wanted) continue;
    for (bool english : {true, false}) {
      const std::string file = out + "/" + scene.name + (english ? "-en" : "-zh") + ".png";
      // Each language gets a game of its own, played from the start, while the one backend draws
      // them all.
      auto game = screens::Reach(scene, english);
      if (!game) {
        std::fprintf(stderr, "zedi-screens: %s: not reached\n", scene.name.c_str());
        // A scene that is not reached is counted and the others still go ahead; a picture that
        // cannot be written ends the run at once.
        ++missing;
        continue;
      }
      backend.Draw(game->world(), game->resources());
      std::string why;
      if (!backend.SaveScreenshot(file, &why)) {
        std::fprintf(stderr, "zedi-screens: cannot write %s: %s\n", file.c_str(), why.c_str());
        return 1;
      }
      std::printf("%s\n", file.c_str());
    }
  }
  return missing == 0 ? 0 : 1;
}
