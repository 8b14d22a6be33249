/*
 * Drives swimming fish frame by frame and checks their laps along bent paths, their heading, their
 * picture loop and their end when a bullet touches them. The path tests script the random numbers
 * through decor().Push, which has to happen before the fish runs its first frame. A lap draws the
 * path number first and then the four bends; the first bend shifts point 0 sideways and the last
 * shifts the end point up or down, each by ten units per count. AddFish and AddBody place the two
 * sides of a collision, and host::ObjRef handles tell which of them survived.
 */
#include <cmath>
#include <set>
#include <vector>

#include "bonus/FishData.h"
#include "fishroom/Cs_Ani_Fish.h"
#include "host/paths.h"
#include "host/physics2d.h"
#include "host/resources.h"
#include "host/ui.h"
#include "tests/frontend/screen_fixture.h"

namespace zedi::testing {
namespace {

class SwimmingFishTest : public ScreenTest {
 protected:
  // A fish of kind 1 as a root of its own, at a screen position.
  Cs_Ani_Fish& AddFish(host::Vec3 at, float speed = 100) {
    host::Object* o = Open("Prefabs/Fish01");
    o->position = at;
    auto* fish = o->Get<Cs_Ani_Fish>();
    fish->MoveSpeed = speed;
    return *fish;
  }
  host::Object& AddBody(const char* name, const char* tag, host::Vec3 at) {
    host::Object& o = world().CreateObject(name);
    o.tag = tag;
    o.position = at;
    auto& c = o.Add<host::CircleCollider>();
    c.body = host::BodyKind::kDynamic;
    c.radius = 8;
    return o;
  }
};

// At 100 units a second the first fish needs 6.9 s for its 690 units and the second 5 s for its
// 500, so after 8 s both have finished the lap. Each then draws a 2, for which no path is
// registered, and rests at its end point, where the position can be read exactly.
TEST_F(SwimmingFishTest, FishOnTheSamePathBendTheirOwnCopies) {
  // A straight climb of four points: a lap ends on the bent last point, 700 + 10 x r4.
  const std::vector<host::Vec3> climb = {{100, 100, 0}, {100, 300, 0}, {100, 500, 0}, {100, 700, 0}};
  env().paths.Add("Path01", climb);
  decor().Push({1, 0, 0, 0, 9});    // first fish: Path01, last point up by 90
  decor().Push({1, 0, 0, 0, -10});  // second fish: Path01, last point down by 100
  decor().Push({2, 2});             // their next laps: an unknown path, so they stay put
  Cs_Ani_Fish& first = AddFish({100, 100, 0});
  Cs_Ani_Fish& second = AddFish({100, 100, 0});
  RunFor(8);

  EXPECT_NEAR(first.object().WorldPosition().y, 790, 0.01);
  EXPECT_NEAR(second.object().WorldPosition().y, 600, 0.01);
  EXPECT_NEAR(first.object().WorldPosition().x, 100, 0.01);
  const std::vector<host::Vec3> after = env().paths.Get("Path01");
  ASSERT_EQ(after.size(), climb.size());
  for (size_t i = 0; i < climb.size(); ++i) EXPECT_EQ(after[i].y, climb[i].y) << "the shared path is untouched";
  EXPECT_EQ(decor().Misfits(), 0);
}

TEST_F(SwimmingFishTest, FirstPointMovesSideways) {
  // All four points coincide, so the only distance to swim is the one the bend creates: 70 units
  // out to x 170 and 70 back. At speed 70 that takes 2 s. After 0.5 s the fish is 35 units along,
  // at 135; after 3 s it is home again.
  env().paths.Add("Path01", {{100, 100, 0}, {100, 100, 0}, {100, 100, 0}, {100, 100, 0}});
  decor().Push({1, 7, 0, 0, 0, 2});  // point 0 to x 170, all others at 100; then no next lap
  Cs_Ani_Fish& fish = AddFish({100, 100, 0}, 70);
  RunFor(0.5);
  EXPECT_NEAR(fish.object().WorldPosition().x, 135, 1.5) << "half way to the bent first point";
  RunFor(2.5);
  EXPECT_NEAR(fish.object().WorldPosition().x, 100, 0.01) << "back along the unbent points";
}

TEST_F(SwimmingFishTest, HeadingFollowsTheLastAnimationStep) {
  struct Move {
    float dx, dy, turned;  // motion per frame and the heading it gives
  };
  Cs_Ani_Fish& fish = AddFish({240, 400, 0});  // no paths: only the test moves it
  fish.AniSpeed = 5;
  host::Object& o = fish.object();
  // Lets the fish start up before the first measured move.
  RunFrames(1);
  // The expected angles follow atan2(dx, -dy): motion towards smaller y is 0 and towards larger x
  // is 90. The motionless case comes right after -180 to show that a resting fish turns to 0
  // instead of keeping its last heading.
  for (const Move m : {Move{0, -3, 0}, Move{3, 0, 90}, Move{-3, 0, -90}, Move{0, 3, -180}, Move{0, 0, 0},
                       Move{2, -2, 45}}) {
    SCOPED_TRACE(::testing::Message() << m.dx << "," << m.dy);
    for (int frame = 0; frame < 8; ++frame) {  // a whole animation step and a bit
      o.position.x += m.dx;
      o.position.y += m.dy;
      RunFrames(1);
    }
    // The remainder folds whole turns away, so 180 and -180 count as the same heading.
    EXPECT_NEAR(std::remainder(o.euler.z - m.turned, 360.0f), 0, 0.01);
  }
}

TEST_F(SwimmingFishTest, TwelvePicturesLoopZeroToEleven) {
  // Picture paths count from 1 while Spr_Fish counts from 0. The sprites have to be registered
  // before LoadFishSpr looks them up.
  for (int p = 1; p <= FishData::Spr_Fish_cnt[0]; ++p)
    env().resources.AddSprite(FishData::SpritePath(1, p), 8, 8, [] { return host::Pixels{}; });
  FishData::LoadFishSpr(env().resources);
  Cs_Ani_Fish& fish = AddFish({240, 400, 0});
  auto* renderer = fish.object().Get<host::SpriteRenderer>();
  RunFrames(1);
  EXPECT_EQ(renderer->sprite, FishData::Spr_Fish[0][0]);
  std::vector<int> shown;
  // Fourteen changes cover the eleven steps up to picture 11, the wrap to 0 and two steps of the
  // second round. The frame limit ends the loop if the pictures stop changing, and the list
  // comparison then fails.
  for (int frame = 0; frame < 600 && shown.size() < 14; ++frame) {
    const int before = fish.Ani_inx;
    RunFrames(1);
    if (fish.Ani_inx != before) {
      shown.push_back(fish.Ani_inx);
      EXPECT_EQ(renderer->sprite, FishData::Spr_Fish[0][fish.Ani_inx]);
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}));
}

TEST_F(SwimmingFishTest, ABulletTakesTheFishAndOtherTagsDoNot) {
  Cs_Ani_Fish& fish = AddFish({240, 400, 0});
  host::ObjRef fish_object(&fish.object());
  // The wall overlaps the fish just as the bullet will, so the tag alone decides the outcome.
  host::ObjRef wall(&AddBody("Wall", "Wall", {240, 400, 0}));
  RunFrames(3);
  ASSERT_TRUE(fish_object);
  EXPECT_TRUE(wall);

  host::ObjRef bullet(&AddBody("Bullet01", "Bullet", {240, 400, 0}));
  RunFrames(3);
  EXPECT_FALSE(fish_object);
  EXPECT_FALSE(bullet);
  EXPECT_TRUE(wall);
}

TEST_F(SwimmingFishTest, AShotFishComesBackWithTheNextRoom) {
  prefs().SetString("MyFish", "0,1");
  prefs().Save();
  StartAds();
  host::Object* room = Open("Prefabs/FishRoomUI");
  RunFrames(1);
  host::Object* fish = nullptr;
  for (host::Object* o : room->Descendants())
    if (o->Get<Cs_Ani_Fish>()) fish = o;
  ASSERT_NE(fish, nullptr);
  host::ObjRef shot(fish);
  host::Object& bullet = AddBody("Bullet01", "Bullet", fish->WorldPosition());
  // The bullet is put back on the fish before each frame because the fish may swim away from it.
  // The loop has to stop once the handle is empty, since its body reads the position through it.
  for (int frame = 0; frame < 4 && shot; ++frame) {
    bullet.position = shot->WorldPosition();
    RunFrames(1);
  }
  EXPECT_FALSE(shot);
  // The shot removes only the object in the room. The stored string stays as it was, which is why
  // the next room has its one fish again.
  EXPECT_EQ(prefs().GetString("MyFish"), "0,1");

  world().Destroy(room);
  RunFrames(1);
  host::Object* next = Open("Prefabs/FishRoomUI");
  RunFrames(1);
  int swimming = 0;
  for (host::Object* o : next->Descendants())
    if (o->Get<Cs_Ani_Fish>()) ++swimming;
  EXPECT_EQ(swimming, 1);
}

}  // namespace
}  // namespace zedi::testing
