#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/sound/sound_paths.h"
#include "frontend/Cs_MsgTip.h"
#include "host/ads/overlay.h"
#include "rules/GsData.h"
#include "frontend/TipMessages.h"
#include "tests/table/table_fixture.h"

namespace {

using zedi::testing::TableTest;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class PlayFlowTest : public TableTest {};

TEST_F(PlayFlowTest, OpensReadyToPlayWithThePanelsHidden) {
  EXPECT_EQ(TextOf("Txt_Credit"), "10000");
  EXPECT_EQ(TextOf("Txt_WinScore"), "0");
  EXPECT_EQ(TextOf("Txt_Bet_5"), "0");
  EXPECT_EQ(ring().OpenFlow_PB, "PB_S1");
  EXPECT_TRUE(Active("MyBtn_Auto"));
  for (const char* hidden : {"MyBtn_AutoIng", "HappyPartyUI", "Img_HappWin", "GameOverUI", "WaitUI", "Tip"})
    EXPECT_FALSE(Active(hidden)) << hidden;
  EXPECT_FALSE(table().Light_Big->enabled);
  EXPECT_FALSE(table().Light_Small->enabled);
  EXPECT_TRUE(log().Contains("PA_Ini-->PA_Play"));
}

// Credit 30, bet 30, win 60: charged at the start, stored with the win when the ring stops,
// shown only as the count runs, one point a frame, ending in frame 60.
TEST_F(PlayFlowTest, WinIsStoredWhenTheRingStopsAndCountedFrameByFrame) {
  credit() = 30;
  Bet(0, 30);
  SpinTo(1);
  EXPECT_EQ(credit(), 0);
  EXPECT_EQ(TextOf("Txt_Credit"), "0");
  EXPECT_EQ(stored_credit(), kCredit) << "the bet is not saved";
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  EXPECT_EQ(stored_credit(), 60);
  EXPECT_EQ(TextOf("Txt_WinScore"), "60");
  EXPECT_EQ(TextOf("Txt_Credit"), "0");
  ASSERT_TRUE(Click("BTN_WinScore"));
  EXPECT_EQ(mixer().PlayCount("Audio/add_coin"), 1);
  // The count lasts a second, its clip half of one: the clip loops until the count ends.
  for (const auto& e : mixer().Events())
    if (e.kind == host::RecordingMixer::Event::kPlay && e.clip == "Audio/add_coin") {
      EXPECT_TRUE(e.loop);
    }
  RunFrames(59);
  EXPECT_EQ(state(), "Add_WinScore");
  EXPECT_EQ(TextOf("Txt_Credit"), "59");
  EXPECT_EQ(TextOf("Txt_WinScore"), "1");
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Ini");
  EXPECT_EQ(credit(), 60);
  EXPECT_EQ(TextOf("Txt_WinScore"), "0");
  EXPECT_FALSE(mixer().IsPlaying(table().Sound_Bet->voice()));
  EXPECT_EQ(table().G_TotalBet, 30);
  EXPECT_EQ(table().G_TotalWin, 60);
}

// A won spin sounds its size against the whole stake beside the jingle: back once (60 on
// 60), twice (60 on 30), and a train's 117 on 8.
struct WinSoundCase {
  std::vector<int> bets;  // per slot
  bool train;
  const char* sound;
};

class WinSoundTest : public zedi::testing::TableTest, public ::testing::WithParamInterface<WinSoundCase> {};

TEST_P(WinSoundTest, GrowsWithTheWinAgainstTheStake) {
  const WinSoundCase& c = GetParam();
  for (size_t slot = 0; slot < c.bets.size(); ++slot) Bet(static_cast<int>(slot), c.bets[slot]);
  if (c.train) {
    random().Clear();
    random().Push({kPlainStart, 30, 3, 0, 30, 0, 0});
    ASSERT_TRUE(Click("BTN_Start"));
  } else {
    SpinTo(1);
  }
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  std::vector<std::string> tiers;
  for (const std::string& clip : mixer().Played())
    if (clip.starts_with("Audio/Win")) tiers.push_back(clip);
  EXPECT_EQ(tiers, std::vector<std::string>{c.sound});
}

INSTANTIATE_TEST_SUITE_P(Sizes, WinSoundTest,
                         ::testing::Values(WinSoundCase{{30, 30}, false, sound::kWinTier[0]},
                                           WinSoundCase{{30}, false, sound::kWinTier[1]},
                                           WinSoundCase{{1, 1, 1, 1, 1, 1, 1, 1}, true, sound::kWinTier[2]}));

TEST_F(PlayFlowTest, NoWinSpinGoesStraightBackWithTheBetStored) {
  Bet(0, 10);
  SpinTo(3);  // symbol 3: nothing on its slot
  ASSERT_TRUE(RunUntilState("PA_Ini"));
  EXPECT_TRUE(log().Contains("PA_RunLight-->PA_Ini"));
  EXPECT_EQ(stored_credit(), kCredit - 10);
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Play");
}

// A train headed on lamp 2 lights 2, 1, 0, 23 and 22 and pays all five: symbols 2, 1, 8, 2, 4.
TEST_F(PlayFlowTest, TrainSpinLightsFiveLampsAndPaysThemAll) {
  for (int slot = 0; slot < 8; ++slot) Bet(slot, 1);
  random().Clear();
  random().Push({kPlainStart, 30, 3, 0, 30, 0, 0});  // train branch; head request (3, 0) falls back to lamp 2
  ASSERT_TRUE(Click("BTN_Start"));
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  EXPECT_EQ(LitLamps(), (std::vector<int>{0, 1, 2, 22, 23}));
  EXPECT_EQ(mixer().PlayCount("Audio/Train"), 1);
  EXPECT_EQ(TextOf("Txt_WinScore"), "117");  // 5 + 2 + 100 + 5 + 5
  EXPECT_EQ(stored_credit(), kCredit - 8 + 117);
}

// 250000 points: 1 a frame for 50 frames, 101 a frame to frame 100, then the large steps
// while they remain; the meter ends at exactly 0 in frame 200.
TEST_F(PlayFlowTest, CountOfALargeWinAcceleratesAndEndsExactly) {
  ZeDiData02::AllWinScore = 250000;
  PlayZeDiGame02::PlayFlow_A = "PA_Compare";
  ASSERT_TRUE(Click("BTN_WinScore"));
  struct Checkpoint {
    int frame, left;
  };
  const std::vector<Checkpoint> checkpoints = {{50, 249950}, {100, 244900}, {101, 133799},
                                               {102, 22698},  {103, 11597},  {104, 496},
                                               {108, 92},     {199, 1}};
  int frame = 0;
  for (const Checkpoint& c : checkpoints) {
    RunFrames(c.frame - frame);
    frame = c.frame;
    EXPECT_EQ(table().Need_AddWinScore, c.left) << "frame " << c.frame;
    EXPECT_EQ(credit(), kCredit + 250000 - c.left) << "frame " << c.frame;
  }
  EXPECT_EQ(state(), "Add_WinScore");
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Ini");
  EXPECT_EQ(credit(), kCredit + 250000);
}

// The credit never wraps: the stored credit and the count both stop at the 32-bit limit.
TEST_F(PlayFlowTest, CreditSaturatesAtTheLimit) {
  credit() = kMax - 100;
  Bet(7, 99);
  SpinTo(0);  // symbol 8 pays 100 times: 9900
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  EXPECT_EQ(ZeDiData02::AllWinScore, 9900);
  EXPECT_EQ(stored_credit(), kMax);
  ASSERT_TRUE(Click("BTN_WinScore"));
  ASSERT_TRUE(RunUntilState("PA_Ini"));
  EXPECT_EQ(credit(), kMax);
  EXPECT_EQ(table().Need_AddWinScore, 0);
}

TEST_F(PlayFlowTest, AutoPlayCollectsAfterOneAndAHalfSecondsAndWaitsASecond) {
  Bet(0, 5);
  random().Clear();
  random().Push({kPlainStart, 100, 20, 1, 0, 0});  // the spin auto-play starts: lamp 1, win 10
  ASSERT_TRUE(Click("MyBtn_Auto"));
  EXPECT_TRUE(Active("MyBtn_AutoIng"));
  EXPECT_FALSE(Active("MyBtn_Auto"));
  RunFrames(1);
  EXPECT_EQ(state(), "PA_RunLight");
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  const double shown = table().NowTimer;
  RunUntil([&] { return now() - shown >= 1.5 - 1e-9; });
  EXPECT_EQ(state(), "PA_Compare") << "not yet at exactly 1.5 s";
  RunFrames(1);
  EXPECT_EQ(state(), "Add_WinScore");
  ASSERT_TRUE(RunUntilState("AutoPlayDelay"));
  const double counted = table().NowTimer;
  RunUntil([&] { return now() - counted >= 1.0 - 1e-9; });
  EXPECT_EQ(state(), "AutoPlayDelay");
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Ini");
  RunFrames(2);
  EXPECT_EQ(state(), "PA_RunLight") << "auto-play starts the next spin";
}

// A full-screen ad over the table holds its timed waits: the gamble's show and the auto-play
// delay each take, once it closes, the time they had left, read on the table's own clock.
TEST_F(PlayFlowTest, AFullScreenAdHoldsTheGamblesShowAndTheAutoPlayDelayWhereTheyWere) {
  auto table_now = [&] { return now() - world().ClockViewOf(table().object()).paused; };
  auto cover = [&](double seconds) {
    host::Object& ad = world().CreateObject("Ad");
    ad.layer = host::kAdOverlayLayer;
    ad.modal = true;
    const std::string before = state();
    RunFor(seconds);
    EXPECT_EQ(state(), before) << "nothing moves on behind the ad";
    world().Destroy(&ad);
  };
  Bet(0, 5);
  random().Clear();
  random().Push({kPlainStart, 100, 20, 1, 0, 0});
  ASSERT_TRUE(Click("MyBtn_Auto"));
  ASSERT_TRUE(RunUntilState("PA_Compare"));
  const double shown = table().NowTimer;
  RunFrames(20);
  cover(10);
  RunUntil([&] { return table_now() - shown >= 1.5 - 1e-9; });
  EXPECT_GT(now() - shown, 11.5);
  EXPECT_EQ(state(), "PA_Compare") << "not yet at exactly 1.5 s of the table's time";
  RunFrames(1);
  EXPECT_EQ(state(), "Add_WinScore");

  ASSERT_TRUE(RunUntilState("AutoPlayDelay"));
  const double counted = table().NowTimer;
  RunFrames(10);
  cover(4);
  RunUntil([&] { return table_now() - counted >= 1.0 - 1e-9; });
  EXPECT_EQ(state(), "AutoPlayDelay");
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Ini");
}

TEST_F(PlayFlowTest, ShortCreditOffersFreeChipsAndStopsAutoPlay) {
  credit() = 500;
  ASSERT_TRUE(Click("BTN_BetAll"));
  ASSERT_TRUE(Click("BTN_Start"));
  EXPECT_EQ(state(), "PA_Play");
  EXPECT_EQ(credit(), 500);
  EXPECT_TRUE(Active("Tip")) << "the free-chip offer, here the notice that no video is ready";
  EXPECT_EQ(TextOf("Tx_Note"), tip_messages::TableNoVideo().text);
  ASSERT_TRUE(Click("MyBTN_OK"));
  ASSERT_TRUE(Click("MyBtn_Auto"));
  RunFrames(1);
  EXPECT_FALSE(table().IsAutoPlay);
  EXPECT_EQ(state(), "PA_Play");
  EXPECT_EQ(credit(), 500);
  // The buttons follow: the next press turns auto-play on again, not off.
  EXPECT_TRUE(Active("MyBtn_Auto"));
  EXPECT_FALSE(Active("MyBtn_AutoIng"));
}

// A table opened again must not inherit the last one's total: auto-play would start on no
// bet and then refuse every bet button. And auto-play can always be switched off.
TEST_F(PlayFlowTest, ANewTableStartsWithNoTotalAndAutoPlayCanAlwaysBeSwitchedOff) {
  ASSERT_TRUE(Click("BTN_BetAll"));
  ASSERT_GT(PlayZeDiGame02::TotalBet, 0);
  world().Destroy(root_);
  RunFrames(1);
  root_ = Open("Prefabs/PlayZeDi_UI02");
  EXPECT_EQ(PlayZeDiGame02::TotalBet, 0);
  ASSERT_TRUE(Click("MyBtn_Auto"));  // before the new table's first frame
  RunFrames(2);
  EXPECT_FALSE(table().IsAutoPlay);
  ASSERT_EQ(state(), "PA_Play");

  // Auto-play on a total that names no bet: the spin start finds none and clears the total.
  PlayZeDiGame02::TotalBet = 80;
  ASSERT_TRUE(Click("MyBtn_Auto"));
  RunFrames(1);
  ASSERT_TRUE(table().IsAutoPlay);
  ASSERT_EQ(PlayZeDiGame02::TotalBet, 0);
  ASSERT_TRUE(Click("MyBtn_AutoIng"));
  EXPECT_FALSE(table().IsAutoPlay);
  EXPECT_TRUE(Active("MyBtn_Auto"));
  EXPECT_FALSE(Active("MyBtn_AutoIng"));
  Bet(2, 1);
  EXPECT_EQ(PlayZeDiGame02::TotalBet, 1) << "bets are taken again";
  ASSERT_TRUE(Click("BTN_Start"));
  EXPECT_EQ(state(), "PA_RunLight");
}

TEST_F(PlayFlowTest, StartAndAutoPlayNeedABet) {
  ASSERT_TRUE(Click("BTN_Start"));
  ASSERT_TRUE(Click("MyBtn_Auto"));
  RunFrames(1);
  EXPECT_EQ(state(), "PA_Play");
  EXPECT_FALSE(table().IsAutoPlay);
  EXPECT_EQ(credit(), kCredit);
}

TEST_F(PlayFlowTest, SoundSwitchMutesAllThreeSources) {
  const std::vector<int> voices = {table().Sound_Bet->voice(), ring().Sound_Eft->voice(), ring().Sound_Music->voice()};
  ASSERT_TRUE(Click("BTN_SetSound"));
  EXPECT_TRUE(GsData::IsSoundOff);
  for (int v : voices) EXPECT_EQ(VolumesOf(v).back(), 0.0f) << "voice " << v;
  Bet(0, 1);
  EXPECT_EQ(mixer().PlayCount("Audio/Put01"), 1);
  EXPECT_FALSE(mixer().PlayedAudible("Audio/Put01"));
  ASSERT_TRUE(Click("BTN_SetSound"));
  EXPECT_FALSE(GsData::IsSoundOff);
  for (int v : voices) EXPECT_EQ(VolumesOf(v).back(), 1.0f) << "voice " << v;
  // The switch outlives the table: a table opened with the sound off starts silent.
  ASSERT_TRUE(Click("BTN_SetSound"));
  world().Destroy(root_);
  RunFrames(1);
  root_ = Open("Prefabs/PlayZeDi_UI02");
  RunFrames(1);
  EXPECT_EQ(VolumesOf(table().Sound_Bet->voice()).back(), 0.0f);
  EXPECT_EQ(VolumesOf(ring().Sound_Music->voice()).back(), 0.0f);
}

TEST_F(PlayFlowTest, ExitDuringASpinLeavesWithoutStoringTheBet) {
  Bet(0, 10);
  SpinTo(1);
  ASSERT_EQ(state(), "PA_RunLight");
  ASSERT_TRUE(Click("BTN_GameExit"));
  EXPECT_TRUE(Active("Tip"));
  EXPECT_EQ(TextOf("Tx_Note"), "是否返回選單？");
  ASSERT_TRUE(Click("MyBTN_GO"));
  EXPECT_EQ(state(), "PA_GoLobby");
  RunFrames(1);
  ASSERT_TRUE(Click("Fun_Btn_Next"));  // the summary, then no interstitial is ready
  RunFrames(2);
  EXPECT_EQ(Find("PlayZeDi_UI02"), nullptr) << "the table has left";
  EXPECT_EQ(stored_credit(), kCredit);
}

// The summary tells the visit as the store keeps it, wherever the exit prompt caught the
// table: after one collected spin (stake 10, win 20) a second spin of 10 is left at each
// stage. The lobby then opens on the stored credit, so stored = opening - bet + win.
TEST_F(PlayFlowTest, SummaryShowsTheVisitAsStored) {
  struct Case {
    const char* left_in;
    int64_t bet, win;
  };
  const std::vector<Case> cases = {
      {"PA_RunLight", 10, 20},    // the ring runs: the spin is called off, its stake not a bet
      {"PA_Compare", 20, 40},     // a win on the meter: stored, so a win
      {"PA_Compare_1", 20, 40},   // the gamble's lights run: the meter as it was before
      {"Add_WinScore", 20, 40},   // the count: already in the win, not twice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_in);
    Restart();
    SetUp();
    Bet(0, 10);
    SpinTo(1);  // symbol 1: twice the stake
    ASSERT_TRUE(RunUntilState("PA_Compare"));
    ASSERT_TRUE(Click("BTN_WinScore"));
    ASSERT_TRUE(RunUntilState("PA_Play"));
    SpinTo(1);
    const std::string_view left_in = c.left_in;
    if (left_in != "PA_RunLight") {
      ASSERT_TRUE(RunUntilState("PA_Compare"));
    }
    if (left_in == "PA_Compare_1") {
      ASSERT_TRUE(Click("BTN_Big"));
    }
    if (left_in == "Add_WinScore") {
      ASSERT_TRUE(Click("BTN_WinScore"));
      RunFrames(5);
    }
    ASSERT_EQ(state(), c.left_in);
    ASSERT_TRUE(Click("BTN_GameExit"));
    ASSERT_TRUE(Click("MyBTN_GO"));
    RunFrames(1);
    ASSERT_TRUE(Active("GameOverUI"));
    EXPECT_EQ(TextOf("Txt_Bet"), std::to_string(c.bet));
    EXPECT_EQ(TextOf("Txt_win"), std::to_string(c.win));
    EXPECT_EQ(stored_credit(), kCredit - c.bet + c.win);
    EXPECT_EQ(TextOf("Txt_Credit"), std::to_string(stored_credit())) << "the credit beside it as stored too";
  }
}

// The summary of a visit is no loss: its title says what it is, in the game's language.
TEST_F(PlayFlowTest, TheVisitsSummaryIsTitledAsASummary) {
  struct Case {
    int language;
    const char* title;
  } cases[] = {{1, "Summary"}, {0, "遊戲結算"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    GsData::LanguageMode = c.language;
    for (host::Object* root : world().Roots())
      if (root->name() == "PlayZeDi_UI02") world().Close(root);
    RunFrames(1);
    host::Object* table = Open("Prefabs/PlayZeDi_UI02");
    ASSERT_NE(table, nullptr);
    RunFrames(2);
    ASSERT_TRUE(Click("BTN_GameExit"));
    ASSERT_TRUE(Click("MyBTN_GO"));
    RunFrames(2);
    ASSERT_TRUE(table->Find("GameOverUI")->ActiveInHierarchy());
    EXPECT_EQ(table->Find("Txt_OverTitle")->Get<host::Text>()->text, c.title);
  }
}

TEST_F(PlayFlowTest, ExitPromptInEnglishAndNoOnlyCloses) {
  GsData::LanguageMode = 1;
  ASSERT_TRUE(Click("BTN_GameExit"));
  EXPECT_EQ(TextOf("Tx_Note"), "Back to menu?");
  ASSERT_TRUE(Click("MyBTN_NO"));
  EXPECT_FALSE(Active("Tip"));
  RunFrames(2);
  EXPECT_EQ(state(), "PA_Play");
}

}  // namespace
