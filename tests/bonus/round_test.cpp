#include <gtest/gtest.h>

#include "bonus/Ani_SetFish.h"
#include "content/sound/sound_paths.h"
#include "host/ads/overlay.h"
#include "host/audio.h"
#include "host/resources.h"
#include "host/time.h"
#include "rules/GsData.h"
#include "table/PlayZeDiGame02.h"
#include "tests/bonus/bonus_fixture.h"

namespace {

using zedi::testing::BonusTest;

class RoundTest : public BonusTest {
 protected:
  void KillAllTargets() {
    for (host::Object* o : round_->AllFish->Descendants(false)) world().Destroy(o);
  }
};

TEST_F(RoundTest, IntroThenFirstTickThreePointSixSecondsInThenOnceASecond) {
  PlayFishUI& round = OpenRound(6);  // F06: 20 s
  const double start = now();
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 20);
  EXPECT_EQ(TextOf("Txt_Time"), "20");
  EXPECT_FALSE(Active("Boom"));
  EXPECT_FALSE(Active("Txt_Go"));
  EXPECT_FALSE(Active("BTN_Exit"));
  EXPECT_TRUE(Active("Txt_Ready"));

  // The intro ends on the first frame past 2.6 s, not on the frame that reaches it.
  while (now() < start + 2.6 - 1e-9) RunFrames(1);
  EXPECT_EQ(round.PlayFlow_A, "PA_Init");
  RunFrames(1);
  EXPECT_EQ(round.PlayFlow_A, "PA_Play");
  EXPECT_TRUE(Active("Boom"));
  EXPECT_TRUE(Active("Txt_Go"));
  EXPECT_EQ(TextOf("Txt_Ready"), "準備") << "the ready caption stays until the first tick";
  const double play = now();

  while (now() < play + 1.0 - 1e-9) RunFrames(1);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 20);
  RunFrames(1);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 19);
  EXPECT_NEAR(now() - start, 3.6 + 2.0 / 60, 1e-9);
  EXPECT_EQ(TextOf("Txt_Go"), "");
  EXPECT_EQ(TextOf("Txt_Ready"), "");
  EXPECT_EQ(TextOf("Txt_Time"), "19");

  // 19 more ticks of 1 s plus a frame; the exit shows on the tick that reaches 0.
  RunFor(19 * (1.0 + 1.0 / 60) - 0.5);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 1);
  EXPECT_FALSE(Active("BTN_Exit"));
  RunFor(1.0);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 0);
  EXPECT_TRUE(Active("BTN_Exit"));
  RunFor(3);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 0) << "no tick below 0";
}

// A full-screen ad over the round stops its seconds: once it closes, the next second comes
// after exactly the frames it had left, and none ran out behind the ad.
TEST_F(RoundTest, AFullScreenAdStopsTheRoundsSecondsWhereTheyWere) {
  PlayFishUI& round = OpenRound(6);  // F06: 20 s
  SkipIntro();
  RunFrames(30);  // half of the first second
  host::Object& ad = world().CreateObject("Ad");
  ad.layer = host::kAdOverlayLayer;
  ad.modal = true;
  RunFor(30);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 20);
  EXPECT_EQ(TextOf("Txt_Time"), "20");
  EXPECT_EQ(round.PlayFlow_A, "PA_Play");

  world().Destroy(&ad);
  RunFrames(30);  // a second is over on the 61st frame past its start
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 20);
  RunFrames(1);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 19);
  EXPECT_EQ(TextOf("Txt_Time"), "19");
  RunFrames(61);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 18) << "then once a second again";
}

TEST_F(RoundTest, EmptiedSetIsReplacedAtTheNextTickFromTheFirstThreeOnly) {
  PlayFishUI& round = OpenRound(5);
  SkipIntro();
  RunFor(1.1);  // one tick gone
  const int left = PlayFishUI::Bullet_Cnt;
  KillAllTargets();
  RunFrames(2);
  EXPECT_EQ(round.AllFish->name(), "F05") << "not replaced between ticks";
  random().Push(7);  // outside the range 1..3 the round asks: clamped to 3
  RunFor(1.0);
  ASSERT_TRUE(round.AllFish);
  EXPECT_EQ(round.AllFish->name(), "F03");
  EXPECT_EQ(random().Misfits(), 1) << "the replacement draw is from [1, 4)";
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, left - 1) << "the new set's GameTime is not read";
  EXPECT_EQ(CountNamed("F05"), 0);
}

TEST_F(RoundTest, NoReplacementWhenTheLastTargetGoesAsTimeRunsOut) {
  PlayFishUI& round = OpenRound(1);
  SkipIntro();
  PlayFishUI::Bullet_Cnt = 1;
  KillAllTargets();
  RunFor(1.1);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 0);
  EXPECT_TRUE(Active("BTN_Exit"));
  EXPECT_EQ(round.AllFish->name(), "F01");
  EXPECT_EQ(random().Pending(), 0u);
  // A clock hit after the exit shows resumes the ticks; the exit stays.
  PlayFishUI::Bullet_Cnt = 2;
  RunFor(1.1);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 1);
  EXPECT_TRUE(Active("BTN_Exit"));
}

// A music loop starts with the play and stops when the time runs out; with the table's
// sound off the round plays silently.
TEST_F(RoundTest, MusicLoopsUnderThePlayAndStopsWhenTimeRunsOut) {
  OpenRound(1);
  EXPECT_EQ(mixer().PlayCount(sound::kBonusMusic), 0) << "not during the intro";
  SkipIntro();
  RunFrames(1);
  int voice = 0;
  for (const auto& e : mixer().Events())
    if (e.kind == host::RecordingMixer::Event::kPlay && e.clip == sound::kBonusMusic) {
      EXPECT_TRUE(e.loop);
      voice = e.voice;
    }
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(mixer().IsPlaying(voice));
  PlayFishUI::Bullet_Cnt = 1;
  RunFor(1.1);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 0);
  EXPECT_FALSE(mixer().IsPlaying(voice));

  // A clock hit after the time ran out resumes the round, and the loop comes back with it
  // (once, not a restart every frame), then ends again with the time.
  RunFor(2);
  PlayFishUI::Bullet_Cnt = 2;
  RunFrames(3);
  EXPECT_EQ(mixer().PlayCount(sound::kBonusMusic), 2);
  EXPECT_TRUE(mixer().IsPlaying(voice));
  RunFor(2.2);
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 0);
  EXPECT_FALSE(mixer().IsPlaying(voice));
  EXPECT_EQ(mixer().PlayCount(sound::kBonusMusic), 2);
}

// The round's end is heard: a beep in each of its last 5 seconds, the time-up at 0, the
// score a second after; a clock caught after the end puts the score off to the next end.
TEST_F(RoundTest, LastSecondsTimeUpAndScoreAreHeardOnceEach) {
  OpenRound(6);
  SkipIntro();
  PlayFishUI::Bullet_Cnt = 8;
  RunFor(4.5);  // 8 -> 4 (the ticks to 5 and 4 beep)
  EXPECT_EQ(mixer().PlayCount(sound::kRoundWarn), 2);
  RunFor(4.1);  // 4 -> 0
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 0);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundWarn), 5);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundTimeUp), 1);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundResult), 0) << "not under the time-up";
  RunFor(1.1);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundResult), 1);
  RunFor(3);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundTimeUp), 1);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundResult), 1);

  // Resumed by a clock in the moment before the score: the score waits for the next end.
  mixer().Clear();
  PlayFishUI::Bullet_Cnt = 1;
  RunFrames(2);  // its second long over: the end at once, the score pending
  ASSERT_EQ(mixer().PlayCount(sound::kRoundTimeUp), 1);
  PlayFishUI::Bullet_Cnt = 3;
  RunFor(0.5);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundResult), 0);
  RunFor(3.6);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundTimeUp), 2);
  RunFor(1.1);
  EXPECT_EQ(mixer().PlayCount(sound::kRoundResult), 1);
}

TEST_F(RoundTest, WithTheSoundOffTheRoundIsSilent) {
  GsData::IsSoundOff = true;
  OpenRound(1);
  SkipIntro();
  RunFrames(1);
  EXPECT_EQ(mixer().PlayCount(sound::kBonusMusic), 1);
  EXPECT_FALSE(mixer().PlayedAudible(sound::kBonusMusic));
}

TEST_F(RoundTest, ExitHandsTheTableItsStateAndRemovesTheRoundAndTheSet) {
  PlayFishUI& round = OpenRound(2);
  SkipIntro();
  PlayFishUI::WinScore = 40;
  PlayFishUI::Bullet_Cnt = 1;
  RunFor(1.1);
  host::ObjRef set = round.AllFish;
  ASSERT_TRUE(Click("BTN_Exit"));
  EXPECT_EQ(PlayZeDiGame02::PlayFlow_A, "PA_DodevIvuz_OK");
  RunFrames(1);
  EXPECT_FALSE(set);
  EXPECT_EQ(Find("DodevIvuz_UI"), nullptr);
  EXPECT_EQ(PlayFishUI::WinScore, 40) << "the score waits for the table";
}

TEST_F(RoundTest, SetWithoutTimeOrMissingLetsThePlayerLeave) {
  env().resources.AddTemplate("DodevIvuz/Prefabs/F04", [](host::Object& root) {
    root.Add<Ani_SetFish>().GameTime = 0;
    root.world().CreateObject("Fish_1", &root);
  });
  OpenRound(4);
  EXPECT_TRUE(Active("BTN_Exit"));
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 0);
  EXPECT_TRUE(log().Contains("bonus round: target set without a positive GameTime (F04); exit shown"));
  RunFor(4);
  ASSERT_TRUE(Click("BTN_Exit"));
  EXPECT_EQ(PlayZeDiGame02::PlayFlow_A, "PA_DodevIvuz_OK");
}

TEST_F(RoundTest, EveryTargetSetIsPlayable) {
  for (int n = 1; n <= 7; ++n) {
    Restart();
    OpenRound(n);
    ASSERT_TRUE(round_->AllFish) << n;
    ASSERT_NE(PlayFishUI::Js_Fish, nullptr);
    EXPECT_GE(PlayFishUI::Js_Fish->GameTime, 20) << n;
    EXPECT_LE(PlayFishUI::Js_Fish->GameTime, 40) << n;
    const size_t targets = round_->AllFish->children().size();
    EXPECT_GE(targets, 6u) << n;
    RunFor(12);
    // Every fish crossed into the screen and no target was skipped as faulty.
    EXPECT_EQ(round_->AllFish->children().size(), targets) << n;
    for (host::Object* t : round_->AllFish->children()) {
      EXPECT_GT(t->position.x, -200) << n << " " << t->name();
      EXPECT_FLOAT_EQ(t->scale.x, 60) << n;
    }
    for (const std::string& line : log().Lines()) EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
  }
}

}  // namespace
