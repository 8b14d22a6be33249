// Saves that fail during play: the player is told, auto-play stops, no spin starts, the
// pending changes are retried every second and reach the file once it can take them.

#include <gtest/gtest.h>

#include <cmath>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game.h"
#include "app/game_state.h"
#include "app/save_watch.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/PlayZeDiGame02.h"
#include "tests/reliability/auto_table.h"
#include "tests/support/fixture.h"

namespace {

using Fault = host::Prefs::SaveFault;
using zedi::testing::AutoTable;
using zedi::testing::ExpectFailingThenHealed;
using zedi::testing::TempDir;

TEST(FailingSaveTest, SimulatedFaultsStopPlayShowTheBannerAndHealInBothLanguages) {
  const struct {
    int code;
    Fault fault;
    int language_mode;
  } cases[] = {
      {SQLITE_FULL, Fault::kDiskFull, 1},
      {SQLITE_FULL, Fault::kDiskFull, 0},
      {SQLITE_READONLY, Fault::kReadOnly, 1},
      {SQLITE_IOERR, Fault::kOther, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << ", language " << c.language_mode);
    TempDir dir;
    AutoTable t(dir.path(), c.language_mode);
    t.Run(20);
    ASSERT_GT(t.Spins(), 0u);
    t.RunToSpin();
    t.game->prefs().SimulateFault(c.code);
    ASSERT_TRUE(t.RunUntilFailing(60));
    ExpectFailingThenHealed(t, c.fault, c.language_mode, [&] { t.game->prefs().SimulateFault(0); });
  }
}

// The store's file deleted during play: the next save fails (banner, auto-play off), and
// the retry a second later makes the file again with everything the game holds.
TEST(FailingSaveTest, AStoreDeletedDuringPlayIsNoticedAndMadeAgain) {
  TempDir dir;
  AutoTable t(dir.path(), 1);
  t.Run(20);
  ASSERT_GT(t.Spins(), 0u);
  t.RunToSpin();
  const std::string file = t.game->prefs().Path();
  ASSERT_TRUE(std::filesystem::remove(file));
  ASSERT_TRUE(t.RunUntilFailing(60));
  EXPECT_EQ(t.game->prefs().Failing(), Fault::kFileGone);
  t.Run(0.1);
  EXPECT_EQ(t.Banner(), zedi::SaveBannerText(Fault::kFileGone, "", 1));
  EXPECT_FALSE(t.AutoPlaying()) << "auto-play stops while nothing can be stored";
  t.Run(1.05);
  EXPECT_EQ(t.game->prefs().Failing(), Fault::kNone);
  EXPECT_EQ(t.Banner(), "");
  ASSERT_TRUE(std::filesystem::exists(file));
  for (const char* key : {"Korvisa_Credit", "TrainLight_Cnt", "Ads_cnt"})
    EXPECT_EQ(host::Prefs::ReadStoredInt(file, key), t.game->prefs().GetInt(key)) << key;
}

// The banner moves out of the way of a control that comes up beneath it (a panel's button),
// and stays put while only small things pass under it.
TEST(FailingSaveTest, BannerMakesWayForAControlThatAppearsUnderIt) {
  TempDir dir;
  AutoTable t(dir.path(), 1);
  t.Run(5);
  t.game->prefs().SimulateFault(SQLITE_FULL);
  t.game->prefs().SetInt("Probe", 1);
  t.game->prefs().Save();
  t.Run(0.1);
  host::World& w = t.game->world();
  host::Object* banner = w.Find("SaveBanner");
  ASSERT_NE(banner, nullptr);
  const host::Vec3 at = banner->WorldPosition();

  host::Object& popup = w.CreateObject("ScorePopup");
  popup.position = at;
  popup.size = {60, 30};
  popup.Add<host::Text>().text = "+70";
  t.Run(0.1);
  EXPECT_FLOAT_EQ(banner->WorldPosition().y, at.y) << "a passing text does not move it";

  host::Object& control = w.CreateObject("BTN_Probe");
  control.layer = 50;
  control.position = at;
  control.size = {120, 50};
  control.Add<host::Image>();
  control.Add<host::Button>();
  t.Run(0.1);
  EXPECT_NE(w.FindVisibleButton("BTN_Probe"), nullptr) << "the banner still hides it";
  EXPECT_GE(std::abs(banner->WorldPosition().y - at.y), (50 + zedi::kSaveBannerHeight) / 2);
  t.game->prefs().SimulateFault(0);
}

TEST(FailingSaveTest, BannerTextsSayWhyInBothLanguages) {
  const struct {
    Fault fault;
    const char* english;  // a part of each text
    const char* chinese;
  } cases[] = {
      {Fault::kDiskFull, "Free some space", "磁碟已滿"},
      {Fault::kReadOnly, "read-only", "唯讀"},
      {Fault::kOther, "disk I/O error", "disk I/O error"},
  };
  for (const auto& c : cases) {
    const std::string en = zedi::SaveBannerText(c.fault, "disk I/O error", 1);
    const std::string zh = zedi::SaveBannerText(c.fault, "disk I/O error", 0);
    EXPECT_NE(en.find("Progress is not being saved"), std::string::npos) << en;
    EXPECT_NE(en.find(c.english), std::string::npos) << en;
    EXPECT_NE(zh.find("進度沒有儲存"), std::string::npos) << zh;
    EXPECT_NE(zh.find(c.chinese), std::string::npos) << zh;
  }
  EXPECT_EQ(zedi::SaveBannerText(Fault::kNone, "", 1), "");
}

}  // namespace
