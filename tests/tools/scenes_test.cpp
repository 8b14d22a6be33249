// Every screen worth a picture can be reached by playing, in both languages.

#include <gtest/gtest.h>

#include "app/game.h"
#include "tools/screens/scenes.h"

namespace {

// Each scene name becomes its own test case, which looks the scene up again by that name and plays
// to it once per language.
class ScenesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenesTest, IsReachedInBothLanguages) {
  for (const auto& scene : screens::AllScenes()) {
    if (scene.name != GetParam()) continue;
    for (bool english : {true, false}) {
      auto game = screens::Reach(scene, english, 200);
      // A fatal check, because the next line dereferences the game.
      ASSERT_NE(game, nullptr) << (english ? "en" : "zh");
      for (const auto& name : scene.texts) EXPECT_NE(game->world().Find(name), nullptr) << name;
    }
    // Leaves at the first match, so the failure below is reached only by a name no scene bears.
    return;
  }
  FAIL() << "no scene " << GetParam();
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const auto& s : screens::AllScenes()) names.push_back(s.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScenesTest, ::testing::ValuesIn(SceneNames()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "table-win" becomes "table_win"; names must stay unique after that.
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
