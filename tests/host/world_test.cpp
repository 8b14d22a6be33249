#include <gtest/gtest.h>

#include "host/resources.h"
#include "host/time.h"
#include "host/tween.h"
#include "host/ui.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::GameTest;

// Records the order of lifecycle calls.
struct Probe : host::Component {
  Probe(std::vector<std::string>* t, std::string l) : trace(t), label(std::move(l)) {}
  std::vector<std::string>* trace;
  std::string label;
  void OnCreate() override { trace->push_back(label + ":create"); }
  void OnStart() override { trace->push_back(label + ":start"); }
  void Tick() override { trace->push_back(label + ":tick"); }
  void OnDestroy() override { trace->push_back(label + ":destroy"); }
};

class WorldTest : public GameTest {};

// Waits `delay` seconds from its first frame on the clock its code reads, counting its ticks.
// It may make a part of its screen (an owned root) as it is created.
struct Waiter : host::Component {
  explicit Waiter(double d, std::string p = {}) : delay(d), part(std::move(p)) {}
  double delay;
  std::string part;
  double since = 0, last_now = -1;
  int ticks = 0, done_at = 0;  // done_at: the tick on which the wait was over
  bool time_ran_back = false;
  void OnCreate() override {
    if (!part.empty()) world().Instantiate(part);
  }
  void OnStart() override { since = env().clock.Now(); }
  void Tick() override {
    const host::Clock& clock = env().clock;
    ++ticks;
    if (clock.Now() < last_now) time_ran_back = true;
    last_now = clock.Now();
    if (!done_at && host::DelayPassed(clock.Now(), since, delay)) done_at = ticks;
  }
};

Waiter& WaiterOf(host::Object* root) { return *root->Get<Waiter>(); }

TEST_F(WorldTest, LifecycleRunsCreateStartTickDestroyInOrder) {
  std::vector<std::string> trace;
  env().resources.AddTemplate("Test/Probe", [&](host::Object& root) {
    root.Add<Probe>(&trace, "a");
    world().CreateObject("child", &root).Add<Probe>(&trace, "b");
    // Wiring is complete before any OnCreate runs.
    EXPECT_TRUE(trace.empty());
  });
  host::Object* root = world().Instantiate("Test/Probe");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "b:create"}));
  RunFrames(2);
  const uint64_t child_id = root->children().front()->id();
  world().Destroy(root);
  EXPECT_NE(world().FindById(child_id), nullptr) << "destroy waits for the end of the frame";
  RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "b:create", "a:start", "b:start", "a:tick", "b:tick",
                                             "a:tick", "b:tick", "a:tick", "b:tick", "a:destroy", "b:destroy"}));
  EXPECT_EQ(world().FindById(child_id), nullptr);
}

TEST_F(WorldTest, InactiveObjectsGetNoTicksAndRefsGoNullAfterDestroy) {
  std::vector<std::string> trace;
  host::Object& o = world().CreateObject("x");
  o.Add<Probe>(&trace, "x");
  o.SetActive(false);
  RunFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"x:create"}));
  host::ObjRef ref(&o);
  EXPECT_TRUE(ref);
  world().Destroy(&o);
  RunFrames(1);
  EXPECT_FALSE(ref);
}

TEST_F(WorldTest, UnknownTemplateIsLoggedOnceAndYieldsNothing) {
  EXPECT_EQ(world().Instantiate("Prefabs/Nothing"), nullptr);
  EXPECT_EQ(world().Instantiate("Prefabs/Nothing"), nullptr);
  EXPECT_EQ(log().Count("missing template \"Prefabs/Nothing\""), 1u);
}

TEST_F(WorldTest, ClickReachesOnlyVisibleUncoveredButtons) {
  int clicks = 0;
  host::Object& b = world().CreateObject("BTN_Test");
  b.position = {100, 100, 0};
  b.size = {80, 40};
  b.Add<host::Button>().on_click = [&] { ++clicks; };
  EXPECT_TRUE(Click("BTN_Test"));
  b.SetActive(false);
  EXPECT_FALSE(Click("BTN_Test"));
  b.SetActive(true);
  host::Object& cover = world().CreateObject("Cover");
  cover.position = {240, 427, 0};
  cover.size = {480, 854};
  cover.Add<host::Image>().raycast_target = true;
  EXPECT_FALSE(Click("BTN_Test"));
  cover.SetActive(false);
  b.position = {600, 100, 0};
  EXPECT_FALSE(Click("BTN_Test")) << "off screen";
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldTest, AChildWithALayerOfItsOwnDrawsAndTakesTouchesAboveLaterRoots) {
  auto names = [&] {
    std::vector<std::string> out;
    for (host::Object* o : world().DrawOrder()) out.push_back(o->name());
    return out;
  };
  host::Object& screen = world().CreateObject("Screen");
  host::Object& hud = world().CreateObject("Hud", &screen);
  hud.layer = 1;
  host::Object& button = world().CreateObject("BTN_Hud", &hud);
  world().CreateObject("Sea", &screen);
  host::Object& target = world().CreateObject("Target");  // a later root, as a swimming target is
  host::Object& overlay = world().CreateObject("Overlay");
  overlay.layer = 5;
  EXPECT_EQ(names(), (std::vector<std::string>{"Screen", "Sea", "Target", "Hud", "BTN_Hud", "Overlay"}));

  for (host::Object* o : {&button, &target}) {
    o->position = {100, 100, 0};
    o->size = {80, 40};
  }
  target.Add<host::Image>().raycast_target = true;
  int clicks = 0;
  button.Add<host::Button>().on_click = [&] { ++clicks; };
  EXPECT_TRUE(Click("BTN_Hud")) << "the target passes beneath the lifted button";
  screen.SetActive(false);
  EXPECT_FALSE(Click("BTN_Hud")) << "a lifted child still goes with its parent";
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldTest, TouchDownAndUpOnAButtonClicksItInTheFrameLoop) {
  int clicks = 0, downs = 0, ups = 0;
  host::Object& b = world().CreateObject("BTN_Test");
  b.position = {100, 100, 0};
  b.size = {80, 40};
  auto& button = b.Add<host::Button>();
  button.on_click = [&] { ++clicks; };
  button.on_down = [&] { ++downs; };
  button.on_up = [&] { ++ups; };
  TouchDown(110, 105);
  RunFrames(1);
  EXPECT_TRUE(button.pressed());
  TouchUp(110, 105);
  RunFrames(1);
  TouchDown(110, 105);
  RunFrames(1);
  TouchUp(300, 300);  // lifted elsewhere: up but no click
  RunFrames(1);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldTest, WorldPositionFollowsParentRotationAndScale) {
  host::Object& parent = world().CreateObject("p");
  parent.position = {100, 100, 0};
  parent.euler.z = 90;
  parent.scale = {2, 2, 1};
  host::Object& child = world().CreateObject("c", &parent);
  child.position = {10, 0, 0};
  const host::Vec3 w = child.WorldPosition();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 120, 1e-3);
  child.SetWorldPosition({50, 50, 0});
  EXPECT_NEAR(child.WorldPosition().x, 50, 1e-3);
  EXPECT_NEAR(child.WorldPosition().y, 50, 1e-3);
}

TEST_F(WorldTest, VirtualClockIsExactAtWholeFrames) {
  RunFrames(90);
  EXPECT_EQ(now(), 1.5);
  Restart(30);
  RunFrames(45);
  EXPECT_EQ(now(), 1.5);
}

// A screen beneath a full-screen ad reads a clock that stands still: a wait begun before the ad
// takes, after it, the frames it had left. So does a root that screen made, and a tween's
// completion on it. A screen on the ad's layer, and any code outside a screen, read the world's
// clock as it is.
TEST_F(WorldTest, ACoveredScreensClockStandsStillAndGoesOnWhereItWas) {
  env().resources.AddTemplate("Test/Part", [](host::Object& root) { root.Add<Waiter>(1.0); });
  env().resources.AddTemplate("Test/Screen", [](host::Object& root) { root.Add<Waiter>(1.0, "Test/Part"); });
  env().resources.AddTemplate("Test/Above", [](host::Object& root) { root.Add<Waiter>(1.0); });
  host::Object* covered = world().OpenScreen("Test/Screen");
  host::Object* above = world().OpenScreen("Test/Above");
  above->layer = 10;
  ASSERT_EQ(world().CreatedBy(*covered).size(), 1u);
  host::Object* part = world().CreatedBy(*covered).front();
  double completion_now = -1, completion_delta = -1;
  env().tweens.MoveTo(*covered, {100, 0, 0}, 1.0, host::Ease::kLinear, [&] {
    completion_now = env().clock.Now();
    completion_delta = env().clock.Delta();
  });
  RunFrames(20);

  host::Object& ad = world().CreateObject("Ad");
  ad.layer = 10;
  ad.modal = true;
  RunFrames(300);
  EXPECT_EQ(WaiterOf(covered).ticks, 20);
  EXPECT_EQ(WaiterOf(part).ticks, 20);
  EXPECT_EQ(WaiterOf(above).done_at, 62) << "the ad's own layer waits on the world's clock";
  EXPECT_EQ(now(), 320.0 / 60) << "outside any screen the clock is the world's";
  EXPECT_DOUBLE_EQ(world().ClockViewOf(*covered).paused, 300.0 / 60);
  EXPECT_TRUE(world().ClockViewOf(*part).still);
  EXPECT_EQ(world().ClockViewOf(*above).paused, 0);

  world().Destroy(&ad);
  RunFrames(40);  // the tween's second's last 40 frames
  EXPECT_EQ(completion_now, WaiterOf(covered).last_now) << "the completion reads its screen's clock";
  EXPECT_NEAR(completion_delta, 1.0 / 60, 1e-12);
  RunFrames(1);
  EXPECT_EQ(WaiterOf(covered).done_at, 0) << "one frame short, as if the ad had never been";
  RunFrames(1);
  for (host::Object* o : {covered, part}) {
    const Waiter& w = WaiterOf(o);
    EXPECT_EQ(w.done_at, 62) << o->name();
    EXPECT_FALSE(w.time_ran_back) << o->name();
  }
  EXPECT_DOUBLE_EQ(world().ClockViewOf(*covered).paused, 300.0 / 60);
  EXPECT_FALSE(world().ClockViewOf(*covered).still);
}

TEST_F(WorldTest, ActivityFollowsEveryChangeOfAnAncestorOrParent) {
  host::Object& top = world().CreateObject("top");
  host::Object& mid = world().CreateObject("mid", &top);
  host::Object& leaf = world().CreateObject("leaf", &mid);
  host::Object& other = world().CreateObject("other");
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  top.SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy()) << "a grandparent switched off after the leaf was asked";
  EXPECT_FALSE(mid.ActiveInHierarchy());
  EXPECT_TRUE(other.ActiveInHierarchy());
  leaf.SetParent(&other);
  EXPECT_TRUE(leaf.ActiveInHierarchy()) << "moved out from under the inactive branch";
  other.SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  leaf.SetParent(nullptr);
  EXPECT_TRUE(leaf.ActiveInHierarchy()) << "a root answers for itself";
  leaf.SetParent(&mid);
  top.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  host::Object& late = world().CreateObject("late", &leaf);
  mid.SetActive(false);
  EXPECT_FALSE(late.ActiveInHierarchy());
  EXPECT_TRUE(top.ActiveInHierarchy());
  // Ticks see the same answer: nothing under the inactive branch ticks.
  std::vector<std::string> trace;
  late.Add<Probe>(&trace, "late");
  RunFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"late:create"}));
  mid.SetActive(true);
  RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"late:create", "late:start", "late:tick"}));
  Restart();  // the world's teardown still writes to the trace
}

TEST_F(WorldTest, DestroyingManyObjectsLeavesTheOthersTicking) {
  std::vector<std::string> trace;
  std::vector<host::Object*> doomed;
  for (int i = 0; i < 50; ++i) {
    host::Object& o = world().CreateObject("d" + std::to_string(i));
    o.Add<Probe>(&trace, "d");
    doomed.push_back(&o);
    if (i % 10 == 0) world().CreateObject("k" + std::to_string(i)).Add<Probe>(&trace, "k" + std::to_string(i));
  }
  RunFrames(1);
  for (host::Object* o : doomed) world().Destroy(o);
  RunFrames(1);
  trace.clear();
  RunFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"k0:tick", "k10:tick", "k20:tick", "k30:tick", "k40:tick"}));
  Restart();  // the world's teardown still writes to the trace
}

}  // namespace

namespace {

// Instantiates a template from its tick, once, as a screen's controller does.
struct Spawner : host::Component {
  explicit Spawner(std::string p) : path(std::move(p)) {}
  std::string path;
  host::ObjRef made;
  void Tick() override {
    if (!made) made = world().Instantiate(path);
  }
};

}  // namespace

// A table opens a round from its tick, the round a target set: both are the table's, the
// next screen is no one's, and closing the table ends what it made.
TEST_F(WorldTest, WhatAScreenMakesIsListedAsItsAndGoesWhenItIsClosed) {
  env().resources.AddTemplate("Test/Set", [](host::Object&) {});
  env().resources.AddTemplate("Test/Round", [](host::Object& root) { root.Add<Spawner>("Test/Set"); });
  env().resources.AddTemplate("Test/Table", [](host::Object& root) { root.Add<Spawner>("Test/Round"); });
  env().resources.AddTemplate("Test/Lobby", [](host::Object&) {});
  host::Object* table = Open("Test/Table");
  RunFrames(2);
  host::Object* round = table->Get<Spawner>()->made.get();
  ASSERT_NE(round, nullptr);
  host::Object* set = round->Get<Spawner>()->made.get();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(world().OwnerOf(*round), table);
  EXPECT_EQ(world().OwnerOf(*set), table) << "the round's set is the table's too";
  EXPECT_EQ(world().CreatedBy(*table), (std::vector<host::Object*>{round, set}));
  EXPECT_EQ(world().OwnerOf(*table), nullptr);

  // A plain destroy of the table leaves orphans; the check sees them.
  world().Destroy(table);
  RunFrames(1);
  EXPECT_TRUE(world().OwnerLost(*round));

  host::Object* second = Open("Test/Table");
  RunFrames(2);
  host::ObjRef second_round = second->Get<Spawner>()->made;
  ASSERT_TRUE(second_round);
  host::Object* lobby = world().OpenScreen("Test/Lobby");
  world().Close(second);
  RunFrames(1);
  EXPECT_FALSE(second_round) << "closing a screen ends what it made";
  EXPECT_FALSE(lobby->destroyed()) << "the next screen belongs to no one";
}

// An open message box is drawn, and hit, above a screen opened after its own; a hidden one
// takes no touch.
TEST_F(WorldTest, AChildOnItsOwnLayerDrawsAboveLaterRoots) {
  host::Object& table = world().CreateObject("Table");
  host::Object& tip = world().CreateObject("Tip", &table);
  tip.layer = 500;
  tip.position = {240, 427, 0};
  tip.size = {480, 854};
  tip.Add<host::Image>().raycast_target = true;
  host::Object& tip_child = world().CreateObject("Tip_GO", &tip);
  host::Object& later = world().CreateObject("Round");
  later.position = {240, 427, 0};
  later.size = {480, 854};
  later.Add<host::Image>().raycast_target = true;
  host::Object& ad = world().CreateObject("Ad");
  ad.layer = 1000;

  tip.SetActive(false);
  EXPECT_EQ(world().HitTest({240, 427}), &later) << "a hidden box takes nothing";
  tip.SetActive(true);
  EXPECT_EQ(world().DrawOrder(), (std::vector<host::Object*>{&table, &later, &tip, &tip_child, &ad}));
  EXPECT_EQ(world().HitTest({240, 427}), &tip);
}

namespace {

// Moves its object by a fixed step each tick, as a bullet does.
struct Mover : host::Component {
  explicit Mover(host::Vec3 s) : step(s) {}
  host::Vec3 step;
  void Tick() override {
    object().position.x += step.x;
    object().position.y += step.y;
  }
};

// Between two steps a moving object is drawn part of the way along its step, its children
// with it; what was made in the step or put somewhere far is drawn where it is.
TEST_F(WorldTest, DrawnPositionBlendsTheLatestStepOfWhatMoves) {
  world().BlendSteps(true);
  host::Object& bullet = world().CreateObject("bullet");
  bullet.position = {100, 100, 0};
  bullet.Add<Mover>(host::Vec3{0, 8, 0});
  host::Object& trail = world().CreateObject("trail", &bullet);
  trail.position = {10, 0, 0};
  host::Object& still = world().CreateObject("still");
  still.position = {300, 300, 0};
  RunFrames(2);  // a first step to start it, then one of 8 pixels
  ASSERT_EQ(bullet.WorldPosition().y, 116);
  EXPECT_TRUE(world().MovedInLastStep());
  struct Case {
    float blend, y;
  } cases[] = {{0, 108}, {0.25f, 110}, {0.5f, 112}, {1, 116}, {-1, 108}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(world().DrawnPosition(bullet, c.blend).y, c.y) << c.blend;
    EXPECT_FLOAT_EQ(world().DrawnPosition(trail, c.blend).y, c.y) << "the child, at " << c.blend;
    EXPECT_FLOAT_EQ(world().DrawnPosition(trail, c.blend).x, 110);
    EXPECT_FLOAT_EQ(world().DrawnPosition(still, c.blend).y, 300);
  }
  host::Object& fresh = world().CreateObject("fresh");
  fresh.position = {50, 50, 0};
  EXPECT_FLOAT_EQ(world().DrawnPosition(fresh, 0).y, 50) << "made between steps: no earlier place";
  bullet.position = {400, 700, 0};  // put elsewhere, not moving there
  EXPECT_FLOAT_EQ(world().DrawnPosition(bullet, 0.5f).x, 400);
  bullet.Get<Mover>()->step = {};
  RunFrames(2);
  EXPECT_FALSE(world().MovedInLastStep()) << "nothing moved: a faster display need not draw again";
}

}  // namespace
