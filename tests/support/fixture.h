#pragma once
// The headless fixture: a fresh world with a virtual clock (1/60 s frames unless a test
// says otherwise), a scripted random source, a temporary preferences file, a recording
// mixer and the captured log, with helpers to run frames, click, touch and read texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game.h"
#include "host/ui.h"

namespace zedi::testing {

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class GameTest : public ::testing::Test {
 protected:
  GameTest();
  ~GameTest() override;

  // Restart with another frame rate or language; the store folder stays.
  void Restart(double fps = 60, host::Language language = host::Language::kEnglish);

  Game& game() { return *game_; }
  host::World& world() { return game_->world(); }
  host::Env& env() { return game_->env(); }
  host::Prefs& prefs() { return game_->prefs(); }
  host::Log& log() { return game_->log(); }
  host::ScriptedRandom& random() { return *game_->scripted(); }
  host::ScriptedRandom& decor() { return *game_->scripted_decor(); }  // the decorations' draws
  host::RecordingMixer& mixer() { return *game_->recording(); }
  const std::string& data_dir() const { return dir_.path(); }
  double now() { return game_->clock().Now(); }

  host::Object* Open(const std::string& template_path);
  void RunFrames(int n = 1);
  void RunFor(double seconds);  // whole frames until the clock has advanced by `seconds`
  bool Click(const std::string& button_name);  // as a player: false if not visible
  bool Press(const std::string& button_name);
  void Release();
  void TouchDown(float x, float y);
  void TouchUp(float x, float y);
  host::Object* Find(const std::string& name);         // first live object with that name
  std::string TextOf(const std::string& object_name);  // "" with a test failure if none
  bool Active(const std::string& object_name);         // active in the hierarchy

 private:
  TempDir dir_;
  std::unique_ptr<Game> game_;
};

}  // namespace zedi::testing
