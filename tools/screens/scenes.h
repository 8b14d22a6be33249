#pragma once
// The game's screens in the states worth a picture, reached the way a player reaches
// them: by opening a screen, pressing its buttons and letting frames run. Outcomes that
// depend on luck (a train, a bonus) are reached by trying seeds until one gives them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zedi {
class Game;
}

namespace screens {

struct Scene {
  std::string name;                                 // file name stem, e.g. "table-train"
  std::function<bool(zedi::Game&)> play;         // drives the game there; false: not reached
  std::vector<std::string> texts;                   // objects whose text must be drawn
  bool lucky = false;                               // depends on the draw: try other seeds
  std::string ads_mode = "fill";                    // the offline ad networks' fill
};

const std::vector<Scene>& AllScenes();

// Runs a scene in a fresh memory-store game, trying seeds 1..max_seeds until it is
// reached; the game is left in that state. nullptr when no seed reaches it.
std::unique_ptr<zedi::Game> Reach(const Scene& scene, bool english, int max_seeds = 400);

// Frames of 1/60 s until `seconds` of game time have passed.
void RunFor(zedi::Game& game, double seconds);

}  // namespace screens
