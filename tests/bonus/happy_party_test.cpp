#include <gtest/gtest.h>

#include <vector>

#include "app/player_input.h"
#include "bonus/Bom_Ani.h"
#include "bonus/PlayFishUI.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

class HappyPartyTest : public TableTest {
 protected:
  static constexpr int kMusic = 12;
  // A spin with a bet that stops on bonus lamp 6; the party's draws (multiplier, the party
  // music, fast steps, the round's target set) are queued once the ring has stopped.
  void SpinToBonus(int rate, int fast_steps, int set = 1) {
    Bet(1, 1);
    SpinTo(6);
    ASSERT_TRUE(RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_OK" || state() != "PA_RunLight"; }));
    ASSERT_EQ(state(), "PA_RunLight") << "the party's draws must be queued before it opens";
    random().Clear();
    random().Push({rate, kMusic, fast_steps, set});
    ASSERT_TRUE(RunUntilState("PA_DodevIvuz_0", 5));
    EXPECT_EQ(ZeDiData02::R_OnceMore, 2);
    EXPECT_EQ(table().Happy_Rate, rate);
  }
  std::vector<bool> Lit() {
    std::vector<bool> lit;
    for (host::Image* light : table().happyLight) lit.push_back(light->color.r == 1);
    return lit;
  }
  // Frames spent in the slow run, and the lamp the blink starts on.
  struct Run {
    int fast_steps = 0, slow_steps = 0, slow_frames = 0, blink_on = -1;
  };
  Run RunToBlink() {
    Run r;
    int inx = table().happyLight_inx;
    while (table().PlayFlow_B != "PB_OK_0" && state() == "PA_DodevIvuz_0") {
      const std::string before = table().PlayFlow_B;
      RunFrames(1);
      if (before == "PB_RunLight_1") ++r.slow_frames;
      if (table().happyLight_inx != inx) {
        (before == "PB_RunLight_1" ? r.slow_steps : r.fast_steps) += 1;
        inx = table().happyLight_inx;
      }
    }
    r.blink_on = table().happyLight_inx;
    return r;
  }
};

TEST_F(HappyPartyTest, LightRunEndsOnTheDrawnLamp) {
  struct Case {
    int rate, fast_steps, slow_steps;
  };
  // Ten fast steps end on light 0 (rate 1), nine on light 4 (rate 5): the slow run ends in its
  // first frame. Eight end on light 3: rate 5 needs one slow step.
  for (const Case c : {Case{1, 10, 0}, Case{5, 9, 0}, Case{5, 8, 1}, Case{2, 13, 3}}) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", fast steps " << c.fast_steps);
    Restart();
    SetUp();
    SpinToBonus(c.rate, c.fast_steps);
    EXPECT_TRUE(Active("HappyPartyUI"));
    const Run r = RunToBlink();
    EXPECT_EQ(r.fast_steps, c.fast_steps);
    EXPECT_EQ(r.slow_steps, c.slow_steps);
    if (c.slow_steps == 0) {
      EXPECT_EQ(r.slow_frames, 1) << "the slow run ends in its first frame";
    }
    EXPECT_EQ(r.blink_on, c.rate - 1);
    std::vector<bool> only(5, false);
    only[c.rate - 1] = true;
    EXPECT_EQ(Lit(), only);
  }
}

TEST_F(HappyPartyTest, BlinkTwentyTimesThenTheRoundSlidesInToTheCentre) {
  SpinToBonus(3, 12);  // 12 steps end on light 2: rate 3 at once
  RunToBlink();
  const double blink_start = now();
  ASSERT_TRUE(RunUntil([&] { return table().PlayFlow_B == "PB_OK"; }, 400));
  EXPECT_NEAR(now() - blink_start, 20 * (0.15 + 1.0 / 60), 2.0 / 60);
  EXPECT_TRUE(Lit()[2]) << "twenty toggles end white";
  RunFrames(1);
  EXPECT_EQ(state(), "PA_DodevIvuz");
  EXPECT_EQ(table().PlayFlow_B, "");
  host::Object* round = table().Fish_obj.get();
  ASSERT_NE(round, nullptr);
  ASSERT_EQ(table().Js_PlayFish, round->Get<PlayFishUI>());
  EXPECT_FLOAT_EQ(round->position.x, -240);
  const float y = round->position.y;
  RunFrames(47);
  EXPECT_FLOAT_EQ(round->position.x, 230);
  RunFrames(1);
  EXPECT_FLOAT_EQ(round->position.x, 240);
  RunFrames(10);
  EXPECT_FLOAT_EQ(round->position.x, 240);
  EXPECT_FLOAT_EQ(round->position.y, y);
  EXPECT_TRUE(Active("HappyPartyUI")) << "the party panel stays during the bonus";
}

// Under auto-play no one may be watching: the round stops auto-play and waits, its clock
// still, for the player's first touch on it; played by hand it starts at once, as before.
TEST_F(HappyPartyTest, ARoundOpenedUnderAutoPlayWaitsForTheFirstTouch) {
  struct Case {
    bool auto_play;
    int language;
    const char* prompt;
  };
  for (const Case c : {Case{true, 1, "Tap to start"}, Case{true, 0, "點擊開始"}, Case{false, 1, ""}}) {
    SCOPED_TRACE(testing::Message() << "auto-play " << c.auto_play << ", language " << c.language);
    Restart();
    GsData::LanguageMode = c.language;
    SetUp();
    SpinToBonus(3, 12);
    if (c.auto_play) {
      ASSERT_TRUE(Click("MyBtn_Auto"));
    }
    ASSERT_TRUE(RunUntilState("PA_DodevIvuz", 600));
    RunFrames(1);  // the round's first frame
    PlayFishUI& round = *table().Js_PlayFish;
    const int seconds = PlayFishUI::Bullet_Cnt;
    EXPECT_FALSE(table().IsAutoPlay);
    EXPECT_TRUE(Active("MyBtn_Auto")) << "auto-play shows as off";
    if (!c.auto_play) {
      EXPECT_EQ(round.PlayFlow_A, "PA_Init");
      EXPECT_FALSE(Active("Txt_TapToStart"));
      RunFor(3.6 + 1.0 / 30);
      EXPECT_EQ(PlayFishUI::Bullet_Cnt, seconds - 1) << "the clock runs from the start";
      continue;
    }
    EXPECT_EQ(round.PlayFlow_A, "PA_WaitTouch");
    ASSERT_TRUE(Active("Txt_TapToStart"));
    EXPECT_EQ(TextOf("Txt_TapToStart"), c.prompt);
    RunFor(20);
    EXPECT_EQ(PlayFishUI::Bullet_Cnt, seconds) << "the clock waits";
    EXPECT_FALSE(Active("Boom"));
    EXPECT_EQ(state(), "PA_DodevIvuz");
    TouchDown(240, 500);
    RunFrames(1);
    TouchUp(240, 500);
    EXPECT_EQ(round.PlayFlow_A, "PA_Init");
    EXPECT_FALSE(Active("Txt_TapToStart"));
    RunFor(3.6 - 1.0 / 30);
    EXPECT_EQ(PlayFishUI::Bullet_Cnt, seconds) << "the intro starts at the touch";
    RunFor(1.0 / 15);
    EXPECT_EQ(PlayFishUI::Bullet_Cnt, seconds - 1);
    EXPECT_TRUE(Active("Boom"));
  }
}

class BonusPayOutTest : public HappyPartyTest {
 protected:
  // Plays the party and the round to its exit with `score` points.
  void PlayBonus(int rate, int score) {
    SpinToBonus(rate, rate == 1 ? 10 : 9 + rate);  // fast runs that end on the drawn lamp
    ASSERT_TRUE(RunUntilState("PA_DodevIvuz", 600));
    while (table().Fish_obj->position.x < 240) RunFrames(1);
    EXPECT_EQ(TextOf("Txt_Rate"), "x" + std::to_string(rate)) << "the round shows what its score will be worth";
    PlayFishUI::WinScore = score;
    PlayFishUI::Bullet_Cnt = 1;
    ASSERT_TRUE(RunUntil([&] { return Active("BTN_Exit"); }, 400));
    credit_before_ = credit();
    ASSERT_TRUE(Click("BTN_Exit"));
    EXPECT_EQ(state(), "PA_DodevIvuz_OK");
    RunFrames(1);
  }
  int credit_before_ = 0;
};

TEST_F(BonusPayOutTest, ScoreIsMultipliedShownAndCountedIntoTheCredit) {
  PlayBonus(3, 40);
  EXPECT_EQ(PlayFishUI::WinScore, 120);
  EXPECT_EQ(TextOf("Txt_HappyWin"), "+120 (x3)");
  EXPECT_EQ(TextOf("Txt_WinScore"), "120");
  EXPECT_EQ(ZeDiData02::AllWinScore, 120);
  EXPECT_EQ(state(), "Add_WinScore");
  EXPECT_TRUE(Active("Img_HappWin"));
  EXPECT_FALSE(Active("HappyPartyUI"));
  EXPECT_EQ(Find("DodevIvuz_UI"), nullptr);
  EXPECT_EQ(table().G_TotalWin, 120);
  EXPECT_EQ(prefs().GetInt("Korvisa_Credit", -1), credit_before_ + 120) << "stored before the count begins";
  Click("BTN_Big");
  EXPECT_EQ(state(), "Add_WinScore") << "a bonus win cannot be gambled";
  ASSERT_TRUE(RunUntilState("PA_Play", 600));
  EXPECT_EQ(credit(), credit_before_ + 120);
  EXPECT_FALSE(Active("Img_HappWin"));
}

TEST_F(BonusPayOutTest, ZeroScorePaysNothingAndGoesOnAsASpinWithoutWin) {
  PlayBonus(4, 0);
  EXPECT_EQ(TextOf("Txt_HappyWin"), "+0 (x4)");
  EXPECT_FALSE(Active("Img_HappWin")) << "shown and hidden in the same frame";
  EXPECT_EQ(state(), "PA_Ini");
  EXPECT_EQ(table().Need_AddWinScore, 0);
  EXPECT_EQ(table().G_TotalWin, 0);
  RunFrames(5);
  EXPECT_EQ(credit(), credit_before_);
}

TEST_F(HappyPartyTest, TheOtherBonusLampOpensThePartyToo) {
  Bet(1, 1);
  SpinTo(18);
  ASSERT_TRUE(RunUntil([&] { return ring().OpenFlow_PB == "PB_RunLight_OK" || state() != "PA_RunLight"; }));
  random().Clear();
  random().Push({2, kMusic, 11});
  ASSERT_TRUE(RunUntilState("PA_DodevIvuz_0", 5));
  EXPECT_EQ(ZeDiData02::R_OnceMore, 1);
  EXPECT_EQ(table().Happy_Rate, 2);
  EXPECT_EQ(RunToBlink().blink_on, 1);
}

}  // namespace

namespace {

class LeavingDuringTheBonusTest : public HappyPartyTest {
 protected:
  int CountNamed(const std::string& name) {
    int n = 0;
    for (host::Object* o : world().DrawOrder()) n += o->name() == name;
    return n;
  }
  // Nothing of the round may outlive the table: no round, no cannon, no target set, no orphan.
  void ExpectNothingOfTheRoundLeft() {
    EXPECT_EQ(Find("DodevIvuz_UI"), nullptr);
    EXPECT_EQ(Find("Boom"), nullptr);
    EXPECT_EQ(Find("F01"), nullptr);
    for (host::Object* root : world().Roots()) EXPECT_FALSE(world().OwnerLost(*root)) << root->name();
  }
};

// Confirmed in the frame the round appears, before its slide could cover the prompt.
TEST_F(LeavingDuringTheBonusTest, LeavingAsTheRoundAppearsEndsItWithTheTable) {
  SpinToBonus(3, 12);
  ASSERT_TRUE(RunUntilState("PA_DodevIvuz", 600));
  ASSERT_NE(table().Fish_obj.get(), nullptr);
  ASSERT_TRUE(Click("BTN_GameExit"));
  ASSERT_TRUE(Click("MyBTN_GO"));
  RunFrames(2);
  EXPECT_EQ(Find("DodevIvuz_UI"), nullptr) << "leaving ends the round at once, so the summary is not beneath it";
  ASSERT_TRUE(Click("Fun_Btn_Next"));
  RunFrames(2);
  EXPECT_EQ(Find("PlayZeDi_UI02"), nullptr);
  EXPECT_NE(Find("GameMenu"), nullptr);
  ExpectNothingOfTheRoundLeft();
}

// The table's "leave?" prompt holds the party and the round beneath it, as a full-screen ad
// does: "No" returns the player to the lamp and the second they left. The sea under the
// prompt takes no touch, and its Yes is a real answer.
TEST_F(LeavingDuringTheBonusTest, APromptHoldsThePartyAndTheRoundUntilAnswered) {
  SpinToBonus(3, 12);
  RunFrames(20);
  ASSERT_TRUE(Click("BTN_GameExit"));
  const std::string party_step = table().PlayFlow_B;
  const int lamp = table().happyLight_inx;
  RunFor(30);
  EXPECT_EQ(state(), "PA_DodevIvuz_0") << "the party waits under the prompt";
  EXPECT_EQ(table().PlayFlow_B, party_step);
  EXPECT_EQ(table().happyLight_inx, lamp);
  EXPECT_EQ(Find("DodevIvuz_UI"), nullptr);
  ASSERT_TRUE(Click("MyBTN_NO"));
  ASSERT_TRUE(RunUntilState("PA_DodevIvuz", 600)) << "and goes on after No";

  PlayFishUI* round = table().Js_PlayFish;
  ASSERT_NE(round, nullptr);
  ASSERT_TRUE(RunUntil([&] { return round->PlayFlow_A == "PA_Play"; }, 600)) << "the cannon is live";
  RunFor(2);
  table().BTN_GameExit();  // the round covers the exit button; the prompt is the same as from the party
  ASSERT_NE(world().FindVisibleButton("MyBTN_GO"), nullptr) << "the prompt is drawn above the round";
  const int seconds = PlayFishUI::Bullet_Cnt;
  ASSERT_GT(seconds, 2);
  RunFor(50);  // longer than the whole round
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, seconds) << "no second of the round is spent under the prompt";
  EXPECT_EQ(round->PlayFlow_A, "PA_Play");

  TouchDown(240, 250);  // the sea, under the prompt's dim
  RunFrames(1);
  TouchUp(240, 250);
  RunFrames(1);
  EXPECT_EQ(CountNamed("Bullet"), 0);
  EXPECT_FALSE(Find("Boom")->Get<Bom_Ani>()->IsFireDown);

  // Over a held round the keys answer the prompt, not the cannon: Enter shows No, then presses it.
  zedi::PlayerInput keys(world(), game().input());
  for (int press = 0; press < 2; ++press) {
    keys.KeyDown(zedi::Key::kEnter);
    RunFrames(1);
    keys.KeyUp(zedi::Key::kEnter);
    RunFrames(1);
  }
  ASSERT_FALSE(Active("Tip")) << "Enter answered No";
  EXPECT_EQ(CountNamed("Bullet"), 0);
  ASSERT_TRUE(RunUntil([&] { return PlayFishUI::Bullet_Cnt != seconds; }, 61)) << "within its second";
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, seconds - 1) << "after No the clock runs on from where it stood";
  table().BTN_GameExit();

  const host::Vec3 yes = Find("MyBTN_GO")->WorldPosition();
  TouchDown(yes.x, yes.y);
  RunFrames(1);
  TouchUp(yes.x, yes.y);
  RunFrames(1);
  EXPECT_EQ(CountNamed("Bullet"), 0) << "the answer is not a shot";
  EXPECT_EQ(state(), "PA_WaitShowAds");
  RunFrames(1);
  EXPECT_EQ(Find("DodevIvuz_UI"), nullptr);
  ASSERT_TRUE(Click("Fun_Btn_Next"));
  RunFrames(2);
  ExpectNothingOfTheRoundLeft();
}

}  // namespace
