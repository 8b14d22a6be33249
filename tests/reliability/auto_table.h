#pragma once
// A table playing by itself on a real store, and the checks of a save that fails and heals,
// shared by the simulated faults and the real small disks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game.h"
#include "app/game_state.h"
#include "app/save_watch.h"
#include "host/ui.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/PlayZeDiGame02.h"
#include "table/TableAcceptance.h"

namespace zedi::testing {

using Fault = host::Prefs::SaveFault;

// A table on the store in `dir`, every slot staked and auto-play on.
struct AutoTable {
  std::unique_ptr<zedi::Game> game;
  explicit AutoTable(const std::string& dir, int language_mode = 1) {
    zedi::GameOptions o;
    o.data_dir = dir;
    o.seed = 4;
    game = std::make_unique<zedi::Game>(o);
    std::string error;
    opened = game->OpenStore(&error);
    EXPECT_TRUE(opened) << error;
    GsData::LanguageMode = language_mode;
    game->Open("Prefabs/PlayZeDi_UI02");
    Run(0.1);
    EXPECT_TRUE(game->world().Click("BTN_BetAll"));
    EXPECT_TRUE(game->world().Click("MyBtn_Auto"));
  }
  void Run(double seconds) {
    const double end = game->clock().Now() + seconds - 1e-9;
    while (game->clock().Now() < end) game->Frame(1.0 / 60);
  }
  // Runs until a spin is under way: its stake and win are not stored until the ring stops.
  void RunToSpin() {
    for (int i = 0; i < 60 * 60 && zedi::TableState() != "PA_RunLight"; ++i) game->Frame(1.0 / 60);
    EXPECT_EQ(zedi::TableState(), "PA_RunLight");
  }
  // Runs until the store reports a failing save, at most `limit` seconds.
  bool RunUntilFailing(double limit) {
    const double end = game->clock().Now() + limit;
    while (game->prefs().Failing() == Fault::kNone && game->clock().Now() < end) game->Frame(1.0 / 60);
    return game->prefs().Failing() != Fault::kNone;
  }
  // Collects a win left on the meter and lets the count finish, so the table waits in "PA_Play".
  void SettleToPlay() {
    for (int i = 0; i < 60 && zedi::TableState() != "PA_Play"; ++i) {
      game->world().Click("BTN_WinScore");
      Run(1);
    }
  }
  size_t Spins() const { return game->log().Count("PA_Play-->PA_RunLight"); }
  bool AutoPlaying() const { return game->world().FindVisibleButton("MyBtn_AutoIng") != nullptr; }
  std::string Banner() {
    host::Object* o = game->world().Find("Txt_SaveBanner");
    return o && o->ActiveInHierarchy() ? o->Get<host::Text>()->text : "";
  }
  std::optional<int32_t> FileCredit() const {
    return host::Prefs::ReadStoredInt(game->prefs().Path(), "Korvisa_Credit");
  }
  bool opened = false;
};

// Checks the whole episode once saves fail: banner, auto-play off, Start refused, a retry
// a second; then, once `heal` has run, the pending credit reaches the file and play resumes.
inline void ExpectFailingThenHealed(AutoTable& t, Fault fault, int language_mode, const std::function<void()>& heal) {
  host::Prefs& prefs = t.game->prefs();
  ASSERT_EQ(prefs.Failing(), fault) << prefs.FailureReason();
  t.Run(0.1);
  EXPECT_EQ(t.Banner(), zedi::SaveBannerText(fault, prefs.FailureReason(), language_mode));
  {
    // The banner leaves the table's controls in reach and takes the touches that land on it.
    host::World& w = t.game->world();
    for (const char* control : {"BTN_GameExit", "BTN_SetSound", "BTN_Start", "MyBtn_Auto"})
      EXPECT_NE(w.FindVisibleButton(control), nullptr) << control << " is hidden by the banner";
    host::Object* banner = w.Find("SaveBanner");
    ASSERT_NE(banner, nullptr);
    const host::Vec3 c = banner->WorldPosition();
    for (float x : {20.0f, 240.0f, 460.0f}) EXPECT_EQ(w.HitTest({x, c.y}), banner) << "a touch at x " << x << " went through";
  }
  EXPECT_FALSE(t.AutoPlaying()) << "auto-play stops while nothing can be stored";
  t.SettleToPlay();
  ASSERT_EQ(zedi::TableState(), "PA_Play");
  EXPECT_FALSE(t.game->world().Click("MyBtn_Auto") && t.AutoPlaying()) << "auto-play cannot be turned on again";
  const size_t spins = t.Spins();
  auto* table = t.game->world().Find("PlayZeDi_UI02")->Get<PlayZeDiGame02>();
  EXPECT_FALSE(table::StartAccepted(table->View())) << "Start is refused, and so drawn dimmed";
  t.game->world().Click("BTN_Start");
  t.Run(1);
  EXPECT_EQ(t.Spins(), spins) << "no spin starts while saves fail";
  const int failed = prefs.FailedSaveCount();
  t.Run(5);
  EXPECT_GE(prefs.FailedSaveCount() - failed, 4) << "retried every second";
  EXPECT_LE(prefs.FailedSaveCount() - failed, 6);
  EXPECT_NE(t.Banner(), "");
  const auto pending = prefs.GetInt("Korvisa_Credit");
  ASSERT_TRUE(pending.has_value());
  EXPECT_NE(t.FileCredit(), pending) << "the last win is not in the file yet";

  heal();
  t.Run(1.05);
  EXPECT_EQ(prefs.Failing(), Fault::kNone);
  EXPECT_EQ(t.Banner(), "") << "the banner goes with the first good save";
  EXPECT_EQ(t.FileCredit(), pending) << "the credit of the last win reached the file";
  EXPECT_EQ(pending, ZeDiData02::MyZeDiMa.Credit);
  bool logged = false;
  for (const auto& l : t.game->log().Lines()) logged |= l.find(" again: ") != std::string::npos && l.find("changes written") != std::string::npos;
  EXPECT_TRUE(logged) << "the log says what the good save wrote";
  EXPECT_TRUE(t.game->world().Click("BTN_Start")) << "Start works again";
}

}  // namespace zedi::testing
