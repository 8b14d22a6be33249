/*
 * Gives tests a scratch folder that deletes itself and a game they can drive frame by frame. The
 * helpers act on the current game, so a pointer to one of its objects must not be used after
 * Restart replaces it.
 */
#include "tests/support/fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace zedi::testing {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zedi-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so path_ is set only afterwards.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A folder left read-only could not be emptied. The error codes keep the destructor from
  // throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

GameTest::GameTest() { Restart(); }

GameTest::~GameTest() = default;

void GameTest::Restart(double fps, host::Language language) {
  // The old game goes first, so two never share the store folder.
  game_.reset();
  GameOptions o;
  o.data_dir = dir_.path() + "/data";
  o.scripted_random = true;
  o.fixed_fps = fps;
  o.language = language;
  o.sound_events_kept = 0;  // tests read the whole history
  game_ = std::make_unique<Game>(o);
  std::string error;
  if (!game_->OpenStore(&error)) ADD_FAILURE() << error;
}

host::Object* GameTest::Open(const std::string& template_path) {
  host::Object* o = game_->Open(template_path);
  EXPECT_NE(o, nullptr) << "no template " << template_path;
  return o;
}

void GameTest::RunFrames(int n) {
  const double dt = game_->clock().FixedRate() > 0 ? 1.0 / game_->clock().FixedRate() : 1.0 / 60;
  for (int i = 0; i < n; ++i) game_->Frame(dt);
}

void GameTest::RunFor(double seconds) {
  // The small slack absorbs rounding in the clock, which could otherwise cost an extra frame.
  const double end = now() + seconds - 1e-9;
  while (now() < end) RunFrames(1);
}

bool GameTest::Click(const std::string& name) { return world().Click(name); }
bool GameTest::Press(const std::string& name) { return world().Press(name); }
void GameTest::Release() { world().ReleaseHeld(); }
void GameTest::TouchDown(float x, float y) { game_->input().PointerDown({x, y}); }
void GameTest::TouchUp(float x, float y) { game_->input().PointerUp({x, y}); }

host::Object* GameTest::Find(const std::string& name) { return world().Find(name); }

std::string GameTest::TextOf(const std::string& name) {
  host::Object* o = Find(name);
  if (!o) {
    ADD_FAILURE() << "no object " << name;
    return {};
  }
  auto* t = o->Get<host::Text>();
  if (!t) {
    ADD_FAILURE() << "object " << name << " has no text";
    return {};
  }
  return t->text;
}

bool GameTest::Active(const std::string& name) {
  host::Object* o = Find(name);
  // A missing object is simply inactive, not a test failure as in TextOf.
  return o && o->ActiveInHierarchy();
}

}  // namespace zedi::testing
