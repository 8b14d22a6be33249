// The turbo switch: remembered in the store, off by default, and a session played with it is
// the same session in about half the time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/PlayFishUI.h"
#include "fishroom/Cs_Ani_Fish.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::GameTest;
using zedi::testing::TableTest;

class TurboTest : public TableTest {
 protected:
  struct Spin {
    int lamp, win;
    bool train;
    bool operator==(const Spin&) const = default;
  };
  struct Session {
    std::vector<Spin> spins;
    int stored_credit = 0;
    double seconds = 0;  // game time at the table, the bonus rounds left out (turbo leaves them alone)
  };

  // Stakes every slot and lets auto-play run `spins` spins from a seeded draw.
  Session Play(int spins) {
    Session s;
    // Every session from the same credit, counters and draws.
    credit() = kCredit;
    prefs().SetInt("Korvisa_Credit", kCredit);
    ZeDiData02::TrainLight_Cnt = 5;
    table().Ads_cnt = 1000;  // no mission prompt to stop the session
    random().Clear();
    random().Reseed(11);
    EXPECT_TRUE(Click("BTN_BetAll"));
    EXPECT_TRUE(Click("MyBtn_Auto"));
    std::string last = state();
    for (int frame = 0; frame < 60 * 60 * 20 && static_cast<int>(s.spins.size()) < spins; ++frame) {
      RunFrames(1);
      const bool in_bonus = state().rfind("PA_DodevIvuz", 0) == 0;
      if (!in_bonus) s.seconds += 1.0 / 60;
      if (state() == "PA_DodevIvuz" && Active("BTN_Exit")) Click("BTN_Exit");
      // A round stops auto-play and waits for a touch; after it, auto-play goes on again.
      if (game().input().Touching()) TouchUp(240, 500);
      else if (Active("Txt_TapToStart")) TouchDown(240, 500);
      if (state() == "PA_Play" && !table().IsAutoPlay) Click("MyBtn_Auto");
      if (last == "PA_RunLight" && state() != "PA_RunLight")
        s.spins.push_back({ZeDiData02::R_LightNum, ZeDiData02::R_WinScore, ZeDiData02::IsTrainLight});
      last = state();
    }
    // Let the last spin finish its count, then stop auto-play and clear the stake.
    EXPECT_TRUE(RunUntilState("AutoPlayDelay", 60 * 60));
    EXPECT_TRUE(Click("MyBtn_AutoIng"));
    EXPECT_TRUE(RunUntilState("PA_Play", 60 * 60));
    EXPECT_TRUE(Click("BTN_BetAll"));  // full: cleared
    s.stored_credit = stored_credit();
    return s;
  }
};

TEST_F(TurboTest, IsOffByDefaultAndRememberedInTheStore) {
  EXPECT_FALSE(prefs().HasKey("zedi.turbo"));
  EXPECT_FALSE(table().IsTurbo);
  const host::Sprite* off = Find("BTN_Turbo")->Get<host::Image>()->sprite;
  ASSERT_TRUE(Click("BTN_Turbo"));
  EXPECT_TRUE(table().IsTurbo);
  EXPECT_EQ(prefs().GetInt("zedi.turbo", -1), 1);
  EXPECT_NE(Find("BTN_Turbo")->Get<host::Image>()->sprite, off) << "the switch shows it is on";
  ASSERT_TRUE(Click("BTN_Turbo"));
  EXPECT_EQ(prefs().GetInt("zedi.turbo", -1), 0);
  EXPECT_EQ(Find("BTN_Turbo")->Get<host::Image>()->sprite, off);
}

TEST_F(TurboTest, ASeededSessionGivesTheSameSpinsAndCreditInAboutHalfTheTime) {
  const Session normal = Play(12);
  ASSERT_EQ(normal.spins.size(), 12u);
  ASSERT_TRUE(Click("BTN_Turbo"));
  const Session turbo = Play(12);
  ASSERT_EQ(turbo.spins.size(), 12u);
  for (size_t i = 0; i < normal.spins.size(); ++i) {
    EXPECT_EQ(turbo.spins[i], normal.spins[i]) << "spin " << i;
  }
  EXPECT_EQ(turbo.stored_credit, normal.stored_credit);
  const double ratio = turbo.seconds / normal.seconds;
  EXPECT_GT(ratio, 0.4) << turbo.seconds << " s against " << normal.seconds << " s";
  EXPECT_LT(ratio, 0.62) << turbo.seconds << " s against " << normal.seconds << " s";
}

// Owned fish swim in a fish room open beneath the table, lap after lap while the ring runs.
// Their paths are decoration: with turbo on, the laps end at other moments of the session,
// and the machine's draws must not care.
class TurboWithFishTest : public GameTest {
 protected:
  struct Spin {
    int lamp, win;
    bool operator==(const Spin&) const = default;
  };

  std::vector<Spin> Play(bool turbo, int spins) {
    Restart();
    prefs().SetInt("Korvisa_Credit", 10000);
    prefs().SetInt("TrainLight_Cnt", 50);
    prefs().SetInt("Ads_cnt", 1000);  // no mission prompt
    prefs().SetString("MyFish", "3,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    prefs().SetInt("zedi.turbo", turbo ? 1 : 0);
    prefs().Save();
    random().Reseed(7);
    EXPECT_NE(Open("Prefabs/FishRoomUI"), nullptr);  // first: the table covers it
    host::Object* table = Open("Prefabs/PlayZeDi_UI02");
    EXPECT_NE(table, nullptr);
    RunFrames(2);
    EXPECT_EQ(table->Get<PlayZeDiGame02>()->IsTurbo, turbo);
    EXPECT_TRUE(Click("BTN_BetAll"));
    EXPECT_TRUE(Click("MyBtn_Auto"));
    std::vector<Spin> out;
    int swimmers = 0;
    std::string last = PlayZeDiGame02::PlayFlow_A;
    for (int frame = 0; frame < 60 * 60 * 20 && static_cast<int>(out.size()) < spins; ++frame) {
      RunFrames(1);
      const std::string& now = PlayZeDiGame02::PlayFlow_A;
      if (now == "PA_DodevIvuz" && Active("BTN_Exit")) Click("BTN_Exit");
      if (last == "PA_RunLight" && now != "PA_RunLight") out.push_back({ZeDiData02::R_LightNum, ZeDiData02::R_WinScore});
      last = now;
      if (frame == 60) {
        for (host::Object* o : world().DrawOrder()) swimmers += o->Get<Cs_Ani_Fish>() != nullptr;
      }
    }
    EXPECT_EQ(swimmers, 6) << "the owned fish swim beneath the table";
    return out;
  }
};

TEST_F(TurboWithFishTest, TurboGivesTheSameResultsWhileFishSwim) {
  const std::vector<Spin> normal = Play(false, 8);
  const std::vector<Spin> turbo = Play(true, 8);
  ASSERT_EQ(normal.size(), 8u);
  ASSERT_EQ(turbo.size(), 8u);
  for (size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(turbo[i], normal[i]) << "spin " << i;
}

}  // namespace
