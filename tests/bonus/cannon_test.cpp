#include <gtest/gtest.h>

#include <cmath>

#include "bonus/Ani_SetFish.h"
#include "bonus/BonusNames.h"
#include "bonus/H_Fish.h"
#include "host/contact.h"
#include "host/paths.h"
#include "host/physics2d.h"
#include "host/resources.h"
#include "host/ui.h"
#include "tests/bonus/bonus_fixture.h"

namespace {

using zedi::testing::BonusTest;

class CannonTest : public BonusTest {
 protected:
  // A set with no targets, so bullets meet only the walls.
  void EmptySet() {
    env().resources.AddTemplate("DodevIvuz/Prefabs/F01", [](host::Object& root) {
      root.Add<Ani_SetFish>().GameTime = 30;
      root.world().CreateObject("Fish_1", &root).position = {-5000, -5000, 0};
    });
  }
  void Tap(float x, float y) {
    TouchDown(x, y);
    RunFrames(1);
  }
  void Lift(float x, float y) {
    TouchUp(x, y);
    RunFrames(1);
  }
  int Bullets() { return CountNamed("Bullet"); }
};

TEST_F(CannonTest, PressAimsAndFiresThenHoldsFireEveryHalfSecondUntilACountedRelease) {
  EmptySet();
  OpenRound(1);
  SkipIntro();
  Bom_Ani& gun = Cannon();
  Tap(400, 600);
  const double shot = now();
  EXPECT_EQ(Bullets(), 1);
  EXPECT_TRUE(gun.IsFire);
  EXPECT_TRUE(gun.IsFireDown);
  EXPECT_NEAR(Find("Boom")->euler.z, -std::atan2(160.0f, 556.0f) * 180 / 3.1415927f, 1e-3);
  host::Object* bullet = Find("Bullet");
  EXPECT_NEAR(bullet->WorldRotationZ(), Find("Boom")->euler.z, 1e-4) << "the bullet takes the muzzle's heading";
  EXPECT_TRUE(Active("Gun_Fire"));
  EXPECT_FALSE(Active("Gun_Rest"));

  // The firing picture holds until the first frame past 0.21 s; a release inside it is not seen.
  RunFor(0.1 - 1.0 / 60);
  Lift(400, 600);
  EXPECT_TRUE(gun.IsFireDown);
  RunUntilLastFrameNotPast(shot + 0.21);
  EXPECT_TRUE(Active("Gun_Fire"));
  RunFrames(1);
  EXPECT_FALSE(Active("Gun_Fire"));
  EXPECT_TRUE(Active("Gun_Rest"));

  // Auto-fire: the next shot on the first frame past 0.5 s.
  RunUntilLastFrameNotPast(shot + 0.5);
  EXPECT_EQ(Bullets(), 1);
  RunFrames(1);
  EXPECT_EQ(Bullets(), 2);
  const double second = now();

  // A tap inside the firing picture neither fires nor changes auto-fire.
  Tap(100, 500);
  EXPECT_EQ(Bullets(), 2);
  // A release after the firing picture, over the play area, stops auto-fire.
  while (now() < second + 0.3) RunFrames(1);
  Lift(100, 500);
  EXPECT_FALSE(gun.IsFireDown);
  RunFor(1.5);
  EXPECT_EQ(Bullets(), 2);
}

TEST_F(CannonTest, TouchesThatMeetNoColliderOrComeWithoutTimeDoNothing) {
  EmptySet();
  OpenRound(1);
  // During the intro the cannon is inactive.
  Tap(240, 500);
  EXPECT_EQ(Bullets(), 0);
  SkipIntro();
  Bom_Ani& gun = Cannon();
  Tap(240, 830);  // on the top bar: no collider under it
  EXPECT_EQ(Bullets(), 0);
  EXPECT_FALSE(gun.IsFireDown);
  Lift(240, 500);  // a release with no press
  EXPECT_FALSE(gun.IsFireDown);
  Tap(-50, 2000);  // off the screen altogether
  EXPECT_EQ(Bullets(), 0);

  PlayFishUI::Bullet_Cnt = 0;
  Tap(240, 500);
  EXPECT_EQ(Bullets(), 0);
  EXPECT_FALSE(gun.IsFireDown);
}

// The fish room the table keeps beneath itself has swimming fish with colliders of their own.
// One resting under the round's top bar must neither fire the cannon nor end its auto-fire.
TEST_F(CannonTest, TheRayMeetsOnlyTheRoundsOwnColliders) {
  EmptySet();
  host::Object* room_fish = Open("Prefabs/Fish01");
  ASSERT_NE(room_fish, nullptr);
  room_fish->layer = -1;
  for (const auto& c : room_fish->components())
    if (c.get() != room_fish->Get<host::Collider2D>()) c->enabled = false;  // it rests where it is put
  room_fish->SetWorldPosition({240, 830, 0});
  OpenRound(1);
  SkipIntro();
  Bom_Ani& gun = Cannon();
  Tap(240, 830);
  EXPECT_EQ(Bullets(), 0) << "a tap on the top bar over a room fish";
  Lift(240, 830);

  Tap(240, 500);
  ASSERT_TRUE(gun.IsFireDown);
  RunFor(0.3);
  Lift(240, 830);
  EXPECT_TRUE(gun.IsFireDown) << "a release over a room fish is not the round's";
  EXPECT_EQ(room_fish->Get<host::Collider2D>()->filter.category & bonus::kBulletMeets, 0)
      << "and the room's fish never take a bonus bullet";
}

TEST_F(CannonTest, EveryBulletGoesWithinAFrameWhenTimeReachesZero) {
  EmptySet();
  OpenRound(1);
  SkipIntro();
  Tap(240, 600);
  RunFor(1.6);
  ASSERT_EQ(Bullets(), 4);
  PlayFishUI::Bullet_Cnt = 0;
  RunFrames(1);
  EXPECT_EQ(Bullets(), 0);
}

// Headings into a wall, and the heading each leaves with.
struct Bounce {
  float heading;
  const char* wall;
  float leaves;
};

TEST_F(CannonTest, WallsTurnBulletsByTheRoundedHeading) {
  PlayFishUI::Bullet_Cnt = 10;
  const Bounce cases[] = {
      {30.4f, "Wall_T", 150.4f},  // R = 30: turn 120
      {270.5f, "Wall_R", 90.5f},  // R = 270, the half to the even side: turn -540
      {45.0f, "Wall_L", 315.0f},  // R < 90: turn -90
      {135.0f, "Wall_L", 225.0f}, // R >= 90: turn 90
      {89.5f, "Wall_R", 269.5f},  // R = 90 (even): 2 x (180 - 90)
      {180.0f, "Wall_D", 0.0f},
      {30.0f, "TouchArea", 30.0f},  // not a wall
  };
  host::Object& wall = world().CreateObject("wall");
  for (const Bounce& c : cases) {
    host::Object* bullet = world().Instantiate("DodevIvuz/Prefabs/Bullet");
    bullet->euler.z = c.heading;
    world().SendContact(*bullet, host::Contact{&wall, "", c.wall});
    EXPECT_NEAR(bullet->euler.z, c.leaves, 1e-3) << c.heading << " " << c.wall;
    world().Destroy(bullet);
  }
  EXPECT_FLOAT_EQ(Bullet_Ani::RoundHalfEven(0.5f), 0);
  EXPECT_FLOAT_EQ(Bullet_Ani::RoundHalfEven(1.5f), 2);
  EXPECT_FLOAT_EQ(Bullet_Ani::RoundHalfEven(359.6f), 360);
}

TEST_F(CannonTest, FourthWallContactDestroysAndFishContactsLeaveNetsOnly) {
  PlayFishUI::Bullet_Cnt = 10;
  host::Object& wall = world().CreateObject("wall");
  host::Object& fish = world().CreateObject("Fish_1");
  fish.tag = "fish";
  host::Object* bullet = world().Instantiate("DodevIvuz/Prefabs/Bullet");
  bullet->position = {100, 200, 0};
  host::ObjRef ref(bullet);
  for (const char* name : {"Wall_T", "Wall_D", "Wall_L"}) world().SendContact(*bullet, host::Contact{&wall, "", name});
  world().SendContact(*bullet, host::Contact{&fish, "fish", "Fish_1"});
  world().SendContact(*bullet, host::Contact{&fish, "fish", "Fish_1"});
  EXPECT_TRUE(ref);
  EXPECT_EQ(bullet->Get<Bullet_Ani>()->HitWall_Cnt, 3);
  EXPECT_EQ(CountNamed("Web_Sprite"), 2);
  EXPECT_FLOAT_EQ(Find("Web_Sprite")->position.x, 100);
  world().SendContact(*bullet, host::Contact{&wall, "", "Wall_R"});
  EXPECT_FALSE(ref);
  // The nets show their pictures once and go.
  RunFor(1.5);
  EXPECT_EQ(CountNamed("Web_Sprite"), 0);
}

TEST_F(CannonTest, ABulletFiredUpBouncesBetweenTheRealWallsAndGoesOnTheFourthContact) {
  EmptySet();
  OpenRound(1);
  SkipIntro();
  Tap(240, 600);
  TouchUp(240, 600);
  RunFor(0.3);
  TouchUp(240, 600);
  RunFrames(1);
  host::Object* bullet = Find("Bullet");
  ASSERT_NE(bullet, nullptr);
  host::ObjRef ref(bullet);
  Bullet_Ani* b = bullet->Get<Bullet_Ani>();
  std::vector<float> headings;
  int last = 0;
  while (ref && now() < 20) {
    RunFrames(1);
    if (ref && b->HitWall_Cnt != last) {
      last = b->HitWall_Cnt;
      headings.push_back(bullet->euler.z);
    }
  }
  EXPECT_FALSE(ref);
  EXPECT_EQ(headings, (std::vector<float>{180, 0, 180})) << "three bounces, gone on the fourth";
}

TEST_F(CannonTest, AShotThroughTheRealPhysicsKillsAFishAndReleasesNetAndCoin) {
  env().resources.AddTemplate("DodevIvuz/Prefabs/F01", [](host::Object& root) {
    root.Add<Ani_SetFish>().GameTime = 30;
    root.world().env().paths.Add("Still", {{0, 0, 0}, {550, 0, 0}});
    host::Object& o = root.world().CreateObject("Fish_1", &root);
    o.tag = "fish";
    o.position = {240, 500, 0};
    o.scale = {60, 60, 1};
    o.Add<host::SpriteRenderer>();
    auto& c = o.Add<host::CircleCollider>();
    c.radius = 0.5f;
    c.filter = {.category = bonus::kGroupTarget, .mask = bonus::kGroupBullet};
    auto& fish = o.Add<H_Fish>();
    fish.PathName = "Still";
    fish.MoveSpeed = 0.001f;
  });
  OpenRound(1);
  SkipIntro();
  Tap(240, 700);
  RunFor(0.3);  // a release inside the firing picture would not stop auto-fire
  Lift(240, 700);
  for (int i = 0; i < 120 && PlayFishUI::WinScore == 0; ++i) RunFrames(1);
  EXPECT_EQ(PlayFishUI::WinScore, 10);
  EXPECT_EQ(CountNamed("Fish_1"), 0);
  EXPECT_EQ(CountNamed("Bullet"), 0) << "the killing hit takes the bullet";
  EXPECT_EQ(CountNamed("Web_Sprite"), 1);
  EXPECT_EQ(CountNamed("Coin_Sprite"), 1);
}

}  // namespace
