/*
 * Places circle and box colliders in a world, runs frames, and checks which contacts were reported
 * and which object a ray finds. The fixture's helpers give their objects a log component, so a
 * contact can be read from both sides. Tests move bodies by writing their position, and read the
 * result only after a frame has run: place, run, move, run, read. The logs are not cleared between
 * steps, so an expected size counts contacts since the start of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/camera.h"
#include "host/contact.h"
#include "host/physics2d.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::GameTest;

// Entries are appended without removing duplicates, so a contact reported twice shows up as two
// entries.
struct ContactLog : host::Component {
  std::vector<std::string> seen;  // "tag/name" of the other object
  void OnContact(const host::Contact& c) override { seen.push_back(c.other_tag + "/" + c.other_name); }
};

class PhysicsTest : public GameTest {
 protected:
  // The radius is in the object's own units and grows with its scale: 0.3 under a scale of 60 acts
  // as 18.
  host::Object& Body(const char* name, const char* tag, host::BodyKind kind, host::Vec3 at, float radius) {
    host::Object& o = world().CreateObject(name);
    o.tag = tag;
    o.position = at;
    auto& c = o.Add<host::CircleCollider>();
    c.radius = radius;
    c.body = kind;
    o.Add<ContactLog>();
    return o;
  }
  // The size is the full extent around the centre: 20 wide at x 480 covers 470 to 490. The tag is
  // left unset, so a wall is logged with nothing before the slash, as "/Wall_R".
  host::Object& Wall(const char* name, host::Vec3 at, host::Vec2 size) {
    host::Object& o = world().CreateObject(name);
    o.position = at;
    auto& c = o.Add<host::BoxCollider>();
    c.size = size;
    c.body = host::BodyKind::kStatic;
    o.Add<ContactLog>();
    return o;
  }
  // Hands out the live vector, so a test may sort it in place. The object must come from Body or
  // Wall, because the log component is dereferenced without a check.
  static std::vector<std::string>& Seen(host::Object& o) { return o.Get<ContactLog>()->seen; }
};

TEST_F(PhysicsTest, DynamicBodyReportsEachEntryOnceToBothSides) {
  host::Object& bullet = Body("Bullet(Clone)", "Bullet", host::BodyKind::kDynamic, {100, 400, 0}, 5);
  host::Object& wall = Wall("Wall_R", {480, 427, 0}, {20, 854});
  RunFrames(2);
  EXPECT_TRUE(Seen(bullet).empty());
  // With radius 5 the circle now reaches x 477, past the wall's left face at 470.
  bullet.position.x = 472;  // into the wall
  RunFrames(1);
  EXPECT_EQ(Seen(bullet), std::vector<std::string>{"/Wall_R"});
  EXPECT_EQ(Seen(wall), std::vector<std::string>{"Bullet/Bullet(Clone)"});
  bullet.position.x = 474;  // still inside: no new contact
  RunFrames(3);
  EXPECT_EQ(Seen(bullet).size(), 1u);
  bullet.position.x = 300;  // out and back in: a new contact
  // This frame runs while the pair is apart, so the first contact has ended before the bullet
  // returns.
  RunFrames(1);
  bullet.position.x = 475;
  RunFrames(1);
  EXPECT_EQ(Seen(bullet).size(), 2u);
}

// A contact that begins while a full-screen ad covers the screen is delivered once, when the
// ad closes; a body on the ad's layer is not held back.
TEST_F(PhysicsTest, ContactsBeneathAModalRootWaitUntilItCloses) {
  host::Object& bullet = Body("Bullet(Clone)", "Bullet", host::BodyKind::kDynamic, {100, 400, 0}, 5);
  host::Object& wall = Wall("Wall_R", {480, 427, 0}, {20, 854});
  host::Object& shot = Body("Shot", "Bullet", host::BodyKind::kDynamic, {100, 100, 0}, 5);
  host::Object& target = Body("Target", "Fish", host::BodyKind::kKinematic, {300, 100, 0}, 10);
  // These two share the ad's layer, while the bullet and wall stay on the default one beneath it.
  shot.layer = target.layer = 10;
  RunFrames(2);
  host::Object& ad = world().CreateObject("Ad");
  ad.layer = 10;
  ad.modal = true;
  bullet.position.x = 472;
  shot.position.x = 300;
  // Five frames rather than one show that the contact is held back, not just a step late.
  RunFrames(5);
  EXPECT_TRUE(Seen(bullet).empty());
  EXPECT_TRUE(Seen(wall).empty());
  EXPECT_EQ(Seen(shot), std::vector<std::string>{"Fish/Target"}) << "only the covered screen waits";
  world().Destroy(&ad);
  RunFrames(2);
  EXPECT_EQ(Seen(bullet), std::vector<std::string>{"/Wall_R"});
  EXPECT_EQ(Seen(wall), std::vector<std::string>{"Bullet/Bullet(Clone)"});
}

TEST_F(PhysicsTest, ContactsNeedADynamicBodyAndRespectFilters) {
  host::Object& fish = Body("F", "fish", host::BodyKind::kKinematic, {200, 200, 0}, 20);
  Wall("Wall_L", {200, 200, 0}, {40, 40});                                            // kinematic vs static
  Body("F2", "fish", host::BodyKind::kKinematic, {210, 200, 0}, 20);                  // kinematic vs kinematic
  // Both bullets sit on one spot, so only their filters can keep them from meeting. Each is about
  // 7 units from either fish's centre and inside the wall's square from 180 to 220.
  host::Object& b1 = Body("B1", "Bullet", host::BodyKind::kDynamic, {205, 205, 0}, 3);
  host::Object& b2 = Body("B2", "Bullet", host::BodyKind::kDynamic, {205, 205, 0}, 3);
  // The mask comes to 0xFFFD: the bit of the bullets' own category is cleared and the other
  // fifteen stay set.
  b1.Get<host::CircleCollider>()->filter = {.category = 2, .mask = 0xFFFF & ~2};
  b2.Get<host::CircleCollider>()->filter = {.category = 2, .mask = 0xFFFF & ~2};
  RunFrames(2);
  // Sorted because this test is about who meets whom, not about the order of delivery.
  std::sort(Seen(fish).begin(), Seen(fish).end());
  EXPECT_EQ(Seen(fish), (std::vector<std::string>{"Bullet/B1", "Bullet/B2"}));
  EXPECT_EQ(Seen(b1).size(), 3u) << "both fish and the wall, not the other bullet";
}

TEST_F(PhysicsTest, GrowingTargetKeepsItsContactAndInactiveBodiesLeave) {
  host::Object& fish = Body("F", "fish", host::BodyKind::kKinematic, {200, 200, 0}, 0.3f);
  fish.scale = {60, 60, 1};  // 18 units of radius
  host::Object& bullet = Body("B", "Bullet", host::BodyKind::kDynamic, {210, 200, 0}, 3);
  RunFrames(1);
  ASSERT_EQ(Seen(fish).size(), 1u);
  for (int i = 0; i < 10; ++i) {
    // The radius goes from 18 up to 20.7 while the bullet stays 10 units away, so the overlap is
    // unbroken throughout.
    fish.scale = {60.0f + i, 60.0f + i, 1};
    RunFrames(1);
  }
  EXPECT_EQ(Seen(fish).size(), 1u) << "reshaping must not restart the contact";
  bullet.SetActive(false);
  // The frame with the bullet inactive ends the contact; reactivating it on the same spot then
  // counts as a new one.
  RunFrames(1);
  bullet.SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Seen(fish).size(), 2u);
  world().Destroy(&bullet);
  RunFrames(1);
  // Only the fish's collider is left. The bullet reference must not be used after Destroy.
  EXPECT_EQ(env().physics.ColliderCount(), 1u);
}

TEST_F(PhysicsTest, PairsBeginInJoinOrderWithTheEarlierJoinedToldFirst) {
  // Joined in this order; the bullet last, so each pair's other side is told first.
  Wall("Wall_T", {240, 800, 0}, {480, 20});
  host::Object& fish = Body("F", "fish", host::BodyKind::kKinematic, {20, 780, 0}, 12);
  Wall("Wall_L", {8, 427, 0}, {16, 854});
  host::Object& bullet = Body("B", "Bullet", host::BodyKind::kDynamic, {300, 400, 0}, 5);
  RunFrames(1);
  ASSERT_TRUE(Seen(bullet).empty());
  std::vector<std::string> told;
  // Wall_T covers y 790 to 810 and Wall_L x 0 to 16; the fish is about 14.4 away, with radii
  // summing to 17.
  bullet.position = {12, 792, 0};  // the top-left corner: both walls and the fish at once
  RunFrames(1);
  // Read straight after a single frame, since the list covers just the last step.
  for (const auto& d : env().physics.DeliveredLastStep())
    told.push_back(world().FindById(d.a)->name() + ">" + world().FindById(d.b)->name());
  EXPECT_EQ(told, (std::vector<std::string>{"Wall_T>B", "F>B", "Wall_L>B"}));
  EXPECT_EQ(Seen(bullet), (std::vector<std::string>{"/Wall_T", "fish/F", "/Wall_L"}));
  // The fish overlaps both walls as well, but a kinematic body and a static one make no contact.
  EXPECT_EQ(Seen(fish), std::vector<std::string>{"Bullet/B"});
}

TEST_F(PhysicsTest, ManyMoversInManyCellsMeetEachPairOnce) {
  // A crowd spread over the grid, a long wall crossing every column, and two bullets that
  // meet each other: every touching pair once, whatever cells they share.
  host::Object& wall = Wall("Wall_D", {240, 8, 0}, {480, 16});
  std::vector<host::Object*> bullets;
  // Centres run from x 6 to 474 in steps of 12, so radius 5 leaves a gap of 2 and neighbours do
  // not touch. Their lowest points, at y 9, lie within the wall's 0 to 16.
  for (int i = 0; i < 40; ++i)
    bullets.push_back(&Body("B", "Bullet", host::BodyKind::kDynamic, {12.0f * i + 6, 14, 0}, 5));
  host::Object& c1 = Body("C1", "Bullet", host::BodyKind::kDynamic, {300, 500, 0}, 30);
  host::Object& c2 = Body("C2", "Bullet", host::BodyKind::kDynamic, {340, 500, 0}, 30);
  RunFrames(1);
  EXPECT_EQ(Seen(wall).size(), 40u);
  for (host::Object* b : bullets) EXPECT_EQ(Seen(*b), std::vector<std::string>{"/Wall_D"});
  EXPECT_EQ(Seen(c1), std::vector<std::string>{"Bullet/C2"});
  EXPECT_EQ(Seen(c2), std::vector<std::string>{"Bullet/C1"});
  RunFrames(3);
  EXPECT_EQ(Seen(wall).size(), 40u) << "still touching: nothing new";
}

TEST_F(PhysicsTest, RayTestFindsTheNearestColliderUnderThePointWithinReach) {
  host::Object& surface = Wall("TouchArea", {240, 400, 0}, {480, 700});
  // At z -5 the fish lies in front of the surface at z 0, so where both are under the point it
  // must win.
  host::Object& fish = Body("F", "fish", host::BodyKind::kKinematic, {100, 100, -5}, 20);
  RunFrames(1);
  EXPECT_EQ(env().physics.RayTest(nullptr, {240, 400}, 1000), &surface);
  EXPECT_EQ(env().physics.RayTest(nullptr, {105, 100}, 1000), &fish) << "nearer to the camera";
  EXPECT_EQ(env().physics.RayTest(nullptr, {240, 820}, 1000), nullptr) << "outside every collider";
  host::Object& far_cam = world().CreateObject("cam");
  // The surface is now 2000 units from the camera, twice the reach of 1000.
  far_cam.position.z = -2000;
  EXPECT_EQ(env().physics.RayTest(&far_cam.Add<host::Camera>(), {240, 400}, 1000), nullptr) << "beyond reach";
  surface.SetActive(false);
  RunFrames(1);
  EXPECT_EQ(env().physics.RayTest(nullptr, {240, 400}, 1000), nullptr);
}

}  // namespace
