/*
 * Drives bonus targets and their amount popups through a simulated world and checks hits, payment,
 * pictures, heading and laps. A test builds a target, runs one frame so that it starts or is
 * rejected, then sends contacts or lets time pass. Score and bullet counts are read from static
 * PlayFishUI fields, while popups are looked up in the world by name. Expected times and positions
 * follow from the speed and the distance to swim.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bonus/Ani_AddTime.h"
#include "bonus/Ani_Clock.h"
#include "bonus/Ani_Coin.h"
#include "bonus/FishData.h"
#include "bonus/H_Fish.h"
#include "host/contact.h"
#include "host/paths.h"
#include "host/time.h"
#include "host/tween.h"
#include "host/ui.h"
#include "tests/bonus/bonus_fixture.h"

namespace {

using zedi::testing::BonusTest;

class TargetTest : public BonusTest {
 protected:
  // Two points are the fewest a target accepts; with a shorter path it is skipped on its first
  // frame.
  TargetTest() { env().paths.Add("Line", {{0, 0, 0}, {550, 0, 0}}); }

  // The fields are filled in after Add but before any frame runs, because the target checks its
  // kind and path on the first frame. Callers must therefore run one frame before they rely on the
  // target, and may still change fields until then.
  template <class T>
  T& Target(const char* name, host::Vec3 at, int hits = 1, int kind = 1, const char* path = "Line") {
    host::Object& o = world().CreateObject(name);
    o.tag = "fish";
    o.position = at;
    o.scale = {60, 60, 1};
    o.Add<host::SpriteRenderer>();
    T& t = o.Add<T>();
    t.Fish_Type = kind;
    t.NeedHit_Time = hits;
    t.PathName = path;
    t.MoveSpeed = 100;
    t.AniSpeed = 5;
    return t;
  }
  host::Object& NewBullet() {
    host::Object& b = world().CreateObject("Bullet");
    b.tag = "Bullet";
    return b;
  }
  // Delivers the contact directly, with no collision needed, and the target reacts within the
  // call, so results can be read without running a frame.
  void Hit(host::Object& target, host::Object& bullet) {
    world().SendContact(target, host::Contact{&bullet, bullet.tag, bullet.name()});
  }
};

TEST_F(TargetTest, ThreeHitTargetSwellsTwiceLettingBulletsOnAndDiesOnTheThird) {
  H_Fish& fish = Target<H_Fish>("Fish_1", {100, 300, 0}, 3);
  fish.Hit_Score = 50;
  RunFrames(1);
  // The reference turns false once the object is destroyed, which is how the death is observed
  // below.
  host::ObjRef self(&fish.object());
  host::Object& b1 = NewBullet();
  host::Object& b2 = NewBullet();
  host::Object& b3 = NewBullet();
  Hit(fish.object(), b1);
  RunFor(0.1);
  EXPECT_GT(fish.object().scale.x, 60.5f) << "swelling";
  RunFor(0.5);
  Hit(fish.object(), b2);
  RunFor(1.2);
  EXPECT_FLOAT_EQ(fish.object().scale.x, 60) << "back to rest after swell and shrink";
  EXPECT_FLOAT_EQ(fish.object().scale.z, 1);
  EXPECT_FALSE(b1.destroyed());
  EXPECT_FALSE(b2.destroyed());
  EXPECT_EQ(PlayFishUI::WinScore, 0);
  Hit(fish.object(), b3);
  EXPECT_TRUE(b3.destroyed());
  EXPECT_FALSE(self);
  EXPECT_EQ(PlayFishUI::WinScore, 50);
  host::Object* popup = Find("Coin_Sprite");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Find("TM_Coin")->Get<host::TextMesh>()->text, "+50");
  EXPECT_FLOAT_EQ(popup->position.x, fish.object().position.x);
  // Other tags are no hits.
  H_Fish& other = Target<H_Fish>("Fish_2", {100, 300, 0});
  host::Object& wall = world().CreateObject("Wall_T");
  Hit(other.object(), wall);
  EXPECT_EQ(other.NeedHit_Time, 1);
}

TEST_F(TargetTest, TwoKillingHitsInOneFramePayOnce) {
  H_Fish& fish = Target<H_Fish>("Fish_1", {100, 300, 0});
  RunFrames(1);
  host::Object& b1 = NewBullet();
  host::Object& b2 = NewBullet();
  Hit(fish.object(), b1);
  Hit(fish.object(), b2);
  EXPECT_EQ(PlayFishUI::WinScore, 10);
  // The count goes 1, 0, -1: the second hit is still counted, but only the one that brings it to 0
  // pays, uses up its bullet and leaves a popup.
  EXPECT_EQ(fish.NeedHit_Time, -1);
  EXPECT_FALSE(b2.destroyed()) << "the second bullet flies on";
  EXPECT_EQ(CountNamed("Coin_Sprite"), 1);
}

TEST_F(TargetTest, DefaultClockAddsTenSecondsAndShowsPlusTen) {
  PlayFishUI::Bullet_Cnt = 3;
  Ani_AddTime& clock = Target<Ani_AddTime>("Clock_1", {100, 300, 0});
  clock.object().Get<host::SpriteRenderer>()->sprite = nullptr;
  RunFrames(1);
  Hit(clock.object(), NewBullet());
  // The clock pays into the bullet count, 3 + 10 = 13, and leaves the score alone.
  EXPECT_EQ(PlayFishUI::Bullet_Cnt, 13);
  host::Object* popup = Find("Clock_Sprite");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Find("TM_Coin")->Get<host::TextMesh>()->text, "+10");
  EXPECT_EQ(PlayFishUI::WinScore, 0);
}

TEST_F(TargetTest, PopupsShowElevenStepsThenFlyToTheirCounterAndGo) {
  struct Case {
    const char* path;
    host::Vec3 target;
  };
  for (const Case& c : {Case{"DodevIvuz/Prefabs/Coin_Sprite", Ani_Coin::kTarget},
                        Case{"DodevIvuz/Prefabs/Clock_Sprite", Ani_Clock::kTarget}}) {
    host::Object* popup = world().Instantiate(c.path);
    ASSERT_NE(popup, nullptr);
    popup->SetWorldPosition({200, 300, 0});
    AmountPopup* a = popup->Get<AmountPopup>();
    a->SetCoin(10);
    host::ObjRef ref(popup);
    host::TextMesh* text = popup->Find("TM_Coin")->Get<host::TextMesh>();
    while (a->coin_a < 10) RunFrames(1);
    // Up to step 10 the popup stands still with its amount showing; step 11 blanks the text and
    // starts the flight.
    EXPECT_EQ(text->text, "+10");
    EXPECT_FLOAT_EQ(popup->position.x, 200);
    while (a->coin_a < 11) RunFrames(1);
    const double flight = now();
    EXPECT_EQ(text->text, "");
    EXPECT_LE(a->Ani_inx, a->Ani_E);
    RunFor(0.3);
    EXPECT_NE(popup->position.x, 200) << "on its way";
    // The flight lasts 0.6 s; the popup removes itself when it ends.
    while (ref && now() < flight + 1) RunFrames(1);
    EXPECT_FALSE(ref);
    // The end is only noticed at a frame boundary, so one frame of 1/60 s is allowed, plus a
    // little for rounding.
    EXPECT_NEAR(now() - flight, 0.6, 1.0 / 60 + 1e-9);
  }
}

TEST_F(TargetTest, CoinPopupPicturesWrapToTheFirstSlot) {
  host::Object* popup = world().Instantiate("DodevIvuz/Prefabs/Coin_Sprite");
  Ani_Coin* coin = popup->Get<Ani_Coin>();
  coin->Ani_S = 2;
  coin->Ani_E = 3;
  RunFrames(1);
  std::vector<int> seen{coin->Ani_inx};
  while (coin->coin_a < 4) {
    const int before = coin->coin_a;
    RunFrames(1);
    // A step can span several frames, so a picture is recorded only when coin_a moves on.
    if (coin->coin_a != before) seen.push_back(coin->Ani_inx);
  }
  // Ani_E is the last slot shown, and the wrap goes to slot 0, not back to Ani_S: from 2 with an
  // end of 3 the order is 2, 3, 0, 1, 2.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1, 2}));
}

TEST_F(TargetTest, PicturesLoopOverTheKindAndHeadingFollowsTheMotion) {
  for (int k = 1; k <= FishData::kKinds; ++k)
    for (int j = 1; j <= FishData::Spr_Fish_cnt[k - 1]; ++j)
      ASSERT_NE(env().resources.GetSprite(FishData::SpritePath(k, j)), nullptr);
  FishData::LoadFishSpr(env().resources);
  H_Fish& fish = Target<H_Fish>("Fish_6", {100, 300, 0}, 1, 6);  // 25 pictures
  RunFrames(1);
  // For a fish Ani_E is the number of pictures, so Ani_inx runs from 0 to 24. Kinds and picture
  // paths count from 1 but the arrays from 0, which puts kind 6 at index 5.
  EXPECT_EQ(fish.Ani_E, 25);
  host::SpriteRenderer* r = fish.object().Get<host::SpriteRenderer>();
  EXPECT_EQ(r->sprite, FishData::Spr_Fish[5][0]);
  // Swimming right (the first lap runs to x = 550): turned 90 degrees counter-clockwise.
  RunFor(1);
  EXPECT_NEAR(fish.object().euler.z, 90, 1e-3);
  int max_seen = 0;
  bool wrapped = false;
  int prev = fish.Ani_inx;
  // The turn comes 450 units from the start, after 4.5 s at speed 100, and the left edge 5.5 s
  // later. The second already run plus 400 frames of 1/60 s make about 7.7 s, so the loop ends on
  // the leftward lap.
  for (int i = 0; i < 400; ++i) {
    RunFrames(1);
    max_seen = std::max(max_seen, fish.Ani_inx);
    wrapped |= prev == 24 && fish.Ani_inx == 0;
    prev = fish.Ani_inx;
    ASSERT_EQ(r->sprite, FishData::Spr_Fish[5][fish.Ani_inx]);
  }
  EXPECT_EQ(max_seen, 24);
  EXPECT_TRUE(wrapped);
  // Past the turn at x = 550 it swims left: turned 90 degrees clockwise.
  EXPECT_NEAR(fish.object().euler.z, -90, 1e-3);

  // A target that stands still between two steps turns back to its template heading (the
  // first step after it stops still sees the motion since the step before).
  env().tweens.KillAll(fish.object());
  // A change of Ani_inx marks a step, and the heading is worked out anew on steps.
  for (int step = 0; step < 2; ++step) {
    const int at = fish.Ani_inx;
    while (fish.Ani_inx == at) RunFrames(1);
  }
  EXPECT_NEAR(fish.object().euler.z, 0, 1e-3);
  EXPECT_FLOAT_EQ(fish.BackAngle, 0);
}

TEST_F(TargetTest, LapsGoRightToTheTurnThenAcrossToTheLeftEdgeAndBack) {
  H_Fish& fish = Target<H_Fish>("Fish_1", {400, 300, 0});
  fish.MoveSpeed = 150;
  RunFrames(1);
  RunFor(1.0);  // 150 units in 1 s: 550 at the end of the first lap
  // One frame at speed 150 covers 2.5 units, so a tolerance of 3 forgives a single frame of drift.
  EXPECT_NEAR(fish.object().position.x, 550, 3);
  RunFor(550.0 / 150);
  EXPECT_NEAR(fish.object().position.x, 0, 3) << "at the left edge";
  // The path lies at y = 0, yet the target keeps the height it was placed at.
  EXPECT_NEAR(fish.object().position.y, 300, 1e-3);
  EXPECT_NEAR(fish.object().euler.z, -90, 1e-3) << "came in swimming left, turned clockwise";
  RunFor(550.0 / 150);
  EXPECT_NEAR(fish.object().position.x, 550, 3);
  EXPECT_NEAR(fish.object().euler.z, 90, 1e-3) << "swimming right again";
}

TEST_F(TargetTest, FaultyTargetsAreSkippedWithALineNamingThem) {
  struct Case {
    int kind;
    const char* path;
    const char* line;
  };
  // This path exists but is too short, so it shows that the points are counted and not just the
  // name looked up.
  env().paths.Add("OnePoint", {{0, 0, 0}});
  const Case cases[] = {
      {0, "Line", "bonus target Bad skipped: Fish_Type 0 is not a kind 1 to 16"},
      {17, "Line", "bonus target Bad skipped: Fish_Type 17 is not a kind 1 to 16"},
      {3, "Nowhere", "bonus target Bad skipped: no path \"Nowhere\" of at least 2 points"},
      {3, "OnePoint", "bonus target Bad skipped: no path \"OnePoint\" of at least 2 points"},
  };
  for (const Case& c : cases) {
    H_Fish& fish = Target<H_Fish>("Bad", {100, 300, 0}, 1, c.kind, c.path);
    host::ObjRef ref(&fish.object());
    RunFrames(1);
    EXPECT_TRUE(log().Contains(c.line)) << c.line;
    EXPECT_FALSE(ref);
  }
}

}  // namespace
