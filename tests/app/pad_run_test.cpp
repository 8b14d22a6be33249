// A gamepad and the keyboard through the action table, in the real program: the
// highlight's navigation, a spin, a gamble and a bonus round played without a touch.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "app/actions.h"
#include "tests/app/store_file.h"
#include "tests/support/fixture.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::RunZedi;
using zedi::testing::TempDir;

std::vector<std::string> TableArgs(const TempDir& dir, const char* seed) {
  return {"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--seed", seed, "--data-dir", dir.path()};
}

// The aim marker's four ticks around (x, y) in a screenshot (origin bottom-left), all in
// its light yellow: no target, net or bullet paints that cross by chance.
bool MarkerAt(const std::string& png, float x, float y) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return false;
  bool all = true;
  const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
  constexpr int kTicks[4][2] = {{20, 0}, {-20, 0}, {0, 20}, {0, -20}};
  for (const auto& t : kTicks) {
    const int px = cx + t[0], row = argb->h - (cy + t[1]);
    if (px < 0 || px >= argb->w || row < 0 || row >= argb->h) {
      all = false;
      break;
    }
    const uint32_t c = static_cast<const uint32_t*>(argb->pixels)[row * (argb->pitch / 4) + px];
    const uint32_t r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
    all = all && r > 220 && g > 190 && b < 160;
  }
  SDL_FreeSurface(argb);
  return all;
}

// From START (where the highlight starts at the table) to ALL: up onto the row of gamble
// buttons, then left twice.
constexpr const char* kPadToAll = "pad up\npad up\npad left\npad left\n";

TEST(PadRunTest, HighlightWalksTheTableAndATouchHidesIt) {
  struct Case {
    const char* script;
    const char* highlight;
  } cases[] = {
      {"pad down\n", "BTN_Start"},                     // the first press only shows the highlight
      {"pad up\npad up\n", "BTN_Small"},
      {kPadToAll, "BTN_BetAll"},
      {"pad up\npad up\npad up\npad up\npad up\npad up\npad up\npad up\n", "BTN_Turbo"},  // stops at the top bar
      {"key up\nkey up\nkey left\nkey left\n", "BTN_BetAll"},  // the arrows drive the same highlight
      {"pad up\ntouch 10 10\nuntouch\n", ""},                   // a touch hides it
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto r = RunZedi(TableArgs(dir, "1"), std::string("frames 2\n") + c.script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.summary["highlight"], c.highlight) << c.script;
  }
}

TEST(PadRunTest, HighlightStepsOntoThePairOfSmallLobbyButtons) {
  // The highlight starts on Fish Room, in the middle; the row of two narrow buttons lies
  // between Free Coins and Quit and must not be stepped over either way.
  struct Case {
    const char* script;
    const char* highlight;
  } cases[] = {
      {"key down\nkey down\nkey down\n", "BTN_MoreGame"},
      {"key down\nkey down\nkey down\nkey right\n", "BTN_Down_Zandri"},
      {"key down\nkey down\nkey down\nkey down\n", "BTN_QUIT"},
      {"key down\nkey down\nkey down\nkey down\nkey up\nkey up\n", "BTN_FreeCoins"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto r = RunZedi({"--headless", "--open", "Prefabs/GameMenu", "--data-dir", dir.path()},
                           std::string("frames 2\n") + c.script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.summary["highlight"], c.highlight) << c.script;
  }
}

// In a prompt the first arrow shows the highlight on the answer that changes nothing.
TEST(PadRunTest, TheHighlightStartsOnNoInAPrompt) {
  struct Case {
    const char* screen;
    const char* script;
    const char* highlight;
  } cases[] = {
      {"Prefabs/PlayZeDi_UI02", "click BTN_GameExit\nframes 2\nkey right\n", "MyBTN_NO"},
      {"Prefabs/PlayZeDi_UI02", "click BTN_GameExit\nframes 2\npad up\n", "MyBTN_NO"},
      {"Prefabs/FishRoomUI", "click Fun_BTN_Buy\nwait 1\nclick Fun_Buy00\nwait 1\nkey left\n", "Fun_Btn_No"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(zedi::testing::SeedStore(dir.path(), {{"Korvisa_Credit", 10000}}));  // a fish it can pay for
    const auto r = RunZedi({"--headless", "--open", c.screen, "--data-dir", dir.path()}, std::string("frames 2\n") + c.script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.summary["highlight"], c.highlight) << c.script;
  }
}

TEST(PadRunTest, EscapeLeavesTheFishRoomOrShutsItsPurchaseBox) {
  struct Case {
    const char* script;
    const char* screen;
    int credit;
  } cases[] = {
      {"key esc\nframes 2\n", "GameMenu", 10000},
      // The box shuts without buying and the room stays: its Yes can no longer be pressed.
      {"click Fun_BTN_Buy\nwait 1\nclick Fun_Buy00\nwait 1\nkey esc\nframes 2\nclick Fun_Btn_Yes\nframes 2\n", "FishRoomUI",
       10000},
      {"click Fun_BTN_Buy\nwait 1\nclick Fun_Buy00\nwait 1\nclick Fun_Btn_Yes\nframes 2\n", "FishRoomUI", 9500},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(zedi::testing::SeedStore(dir.path(), {{"Korvisa_Credit", 10000}}));
    const auto r = RunZedi({"--headless", "--open", "Prefabs/FishRoomUI", "--data-dir", dir.path()},
                           std::string("frames 2\n") + c.script);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.summary["screen"], c.screen) << c.script;
    EXPECT_EQ(r.summary["stored_credit"], c.credit) << c.script;
  }
}

TEST(PadRunTest, ASpinAndAGambleWonAndCollected) {
  // Seed 1: all slots staked, the spin wins and the Big call wins too (as with touches).
  TempDir dir;
  const auto r = RunZedi(TableArgs(dir, "1"), std::string("frames 2\n") + kPadToAll +
                                                  "pad a\n"
                                                  "expect-state PA_Play\n"
                                                  "pad start\n"
                                                  "expect-state PA_RunLight\n"
                                                  "wait 14\n"
                                                  "expect-state PA_Compare\n"
                                                  "pad lb\n"
                                                  "wait 12\n"
                                                  "expect-state PA_Compare\n"
                                                  "pad start\n"  // in the gamble's state Start collects
                                                  "wait 20\n"
                                                  "expect-state PA_Play\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.summary["spins"], 1);
  EXPECT_EQ(r.summary["wins"], 1);
  const int base = 5000 - 792;
  const int credit = r.summary["credit"];
  EXPECT_GT(credit, base);
  EXPECT_EQ((credit - base) % 2, 0) << "the doubled win was counted in";
  EXPECT_EQ(r.summary["stored_credit"], credit);
}

TEST(PadRunTest, ABonusRoundAimedWithTheStickAndFiredWithA) {
  // Seed 5: the spin stops on a bonus lamp (see the touch version of this round).
  TempDir dir;
  const auto r = RunZedi(TableArgs(dir, "5"), std::string("frames 2\n") + kPadToAll +
                                                  "pad a\n"
                                                  "pad start\n"
                                                  "wait 16\n"
                                                  "expect-state PA_Play\n"  // the round's own play state
                                                  "pad-hold a\n"           // held: auto-fire
                                                  "stick -0.6 0\n"
                                                  "wait 3\n"
                                                  "stick 0.6 0.3\n"
                                                  "wait 6\n"
                                                  "stick 0 0\n"
                                                  "pad-release a\n"
                                                  "pad right\npad right\npad up\n"
                                                  "pad a\n"
                                                  "wait 100\n"
                                                  "pad a\n"  // the round's end: A takes the exit
                                                  "expect-state Add_WinScore\n"
                                                  "wait 20\n"
                                                  "expect-state PA_Play\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.summary["bonus_rounds"], 1);
  EXPECT_GT(r.summary["bonus_score"].get<int>(), 0) << "the shots hit fish";
  EXPECT_GT(r.summary["credit"].get<int>(), 5000 - 792) << "the round's score was counted in";
  EXPECT_EQ(r.summary["screen"], "PlayZeDi_UI02");
}

std::string StoredText(const std::string& file, const char* key) {
  std::string out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT coalesce(int_value, text_value) FROM prefs WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (st && sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

TEST(PadRunTest, TheTurboKeySwitchesTurboAndTheStoreKeepsIt) {
  struct Case {
    const char* script;
    const char* stored;  // "" : never switched, so not stored
  } cases[] = {
      {"key t\n", "1"},
      {"key t\nframes 2\nkey t\n", "0"},
      {"key m\n", ""},  // the sound key beside it leaves turbo alone
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto r = RunZedi(TableArgs(dir, "1"), std::string("frames 2\n") + c.script + "frames 2\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(StoredText(dir.path() + "/prefs.sqlite3", "zedi.turbo"), c.stored) << c.script;
  }
}

TEST(ActionTableTest, TheReadmeShowsTheBindingsAsHelpPrintsThem) {
  std::ifstream in(std::string(ZEDI_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in);
  std::stringstream readme;
  readme << in.rdbuf();
  std::string indented;
  std::istringstream help(zedi::BindingsHelp());
  for (std::string line; std::getline(help, line);) indented += "    " + line + "\n";
  EXPECT_NE(readme.str().find(indented), std::string::npos) << "README's bindings differ from:\n" << indented;
}

TEST(ActionTableTest, AScreensOwnBindingComesBeforeTheGeneralOne) {
  using zedi::Action;
  using zedi::ActionScreen;
  using zedi::BindingFor;
  using zedi::Key;
  EXPECT_EQ(BindingFor(ActionScreen::kBonusRound, Key::kPadA)->action, Action::kFire);
  EXPECT_EQ(BindingFor(ActionScreen::kTable, Key::kPadA)->action, Action::kPress);
  EXPECT_EQ(BindingFor(ActionScreen::kTable, Key::kSpace)->action, Action::kSpinOrCollect);
  EXPECT_FALSE(BindingFor(ActionScreen::kEverywhere, Key::kSpace)) << "Space means nothing in the lobby";
  EXPECT_EQ(BindingFor(ActionScreen::kBonusRound, Key::kF11)->action, Action::kFullscreen);
  EXPECT_EQ(BindingFor(ActionScreen::kTable, Key::kDigit8)->arg, 7);
  EXPECT_EQ(BindingFor(ActionScreen::kTable, Key::kT)->action, Action::kTurbo);
  EXPECT_FALSE(BindingFor(ActionScreen::kEverywhere, Key::kT)) << "turbo is a switch of the table's";
  // --help is printed from the same table: every key that has a binding is named there.
  const std::string help = zedi::BindingsHelp();
  for (const auto& b : zedi::Bindings()) {
    if (b.action == Action::kBetSlot) continue;  // shown as one "1 .. 8" line
    EXPECT_NE(help.find(zedi::KeyName(b.key)), std::string::npos) << zedi::KeyName(b.key);
  }
}

}  // namespace

TEST(PadRunTest, ArrowsPressedPastTheSeaStillAimAShot) {
  // Seed 5 reaches the round. However far up the arrows push the aim, it stays on the sea a
  // touch can reach (not on the score bar), so a held Enter keeps firing.
  std::string script = "frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 16\nexpect-state PA_Play\n";
  for (int i = 0; i < 8; ++i) script += "key up\n";
  script += "key-hold enter\nwait 8\nkey-release enter\n";
  TempDir dir;
  const auto r = RunZedi(TableArgs(dir, "5"), script);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.summary["screen"], "DodevIvuz_UI");
  EXPECT_GT(r.summary["bonus_score"].get<int>(), 0) << "no shot was fired";
}

TEST(PadRunTest, AimMarkerShowsWhereKeysAndTheStickAimUntilATouch) {
  // Seed 5 reaches the round; the aim starts at (240, 600).
  struct Case {
    const char* script;
    bool shown;
    float x, y;  // where the marker is, or would have been
  } cases[] = {
      {"", false, 240, 600},                                     // hidden before any key
      {"key left\nkey left\nkey left\n", true, 120, 600},
      {"key down\nkey right\n", true, 280, 560},
      {"stick 1 0.5\nframes 20\nstick 0 0\n", true, 0, 0},    // where the stick took it
      {"pad left\npad left\npad left\ntouch 400 400\nuntouch\n", false, 120, 600},  // a touch hides it
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string png = dir.path() + "/round.png";
    const auto r = RunZedi(TableArgs(dir, "5"), std::string("frames 2\nclick BTN_BetAll\nclick BTN_Start\nwait 16\n") +
                                                   "expect-state PA_Play\n" + c.script + "screenshot " + png + "\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(r.summary["screen"], "DodevIvuz_UI") << c.script;
    float x = c.x, y = c.y;
    if (c.shown) {
      ASSERT_TRUE(r.summary["aim"].is_array()) << c.script;
      if (x == 0) {
        x = r.summary["aim"][0].get<float>(), y = r.summary["aim"][1].get<float>();
        EXPECT_GT(x, 240 + 50) << "the stick moved the aim right";
        EXPECT_GT(y, 600 + 25) << "and up";
      }
      EXPECT_FLOAT_EQ(r.summary["aim"][0].get<float>(), x) << c.script;
      EXPECT_FLOAT_EQ(r.summary["aim"][1].get<float>(), y) << c.script;
    } else {
      EXPECT_TRUE(r.summary["aim"].is_null()) << c.script;
    }
    EXPECT_EQ(MarkerAt(png, x, y), c.shown) << c.script;
  }
}
