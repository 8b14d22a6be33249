// The seven target sets. Each fish enters from the left, swims out past the right edge and
// comes back lap after lap along its set's paths; big fish are slow, take several hits and
// pay well; clocks are small, quick and worth extra seconds.

#include <string>
#include <vector>

#include "bonus/Ani_AddTime.h"
#include "bonus/Ani_SetFish.h"
#include "bonus/BonusNames.h"
#include "bonus/FishData.h"
#include "bonus/H_Fish.h"
#include "content/art/art_paths.h"
#include "content/templates/bonus_templates.h"
#include "host/env.h"
#include "host/paths.h"
#include "host/physics2d.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"

namespace content {
namespace {

using host::Vec3;

// How a kind looks and plays: its body's width and length in reference pixels, for its
// reach (pictures face down, so the length runs down the picture), and animation speed.
// The pictures are drawn in their own colours, as in the fish room: a tint would turn the
// golden crab pink and the blue ray nearly black, a dark block over whatever it swims across.
struct KindLook {
  float width, length;
  int ani_speed;
};

KindLook Look(int kind) {
  static constexpr KindLook kLooks[FishData::kKinds] = {
      {34, 52, 6},   {36, 56, 6},   {40, 62, 7},    {44, 70, 7},   {48, 76, 8},   {52, 82, 8},
      {56, 90, 8},   {60, 96, 9},   {66, 104, 9},   {70, 110, 10}, {76, 118, 10}, {82, 126, 10},
      {88, 134, 11}, {94, 142, 11}, {100, 150, 12}, {110, 160, 12},
  };
  return kLooks[(kind >= 1 && kind <= FishData::kKinds ? kind : 1) - 1];
}

struct TargetDef {
  bool clock;
  int kind;
  float x, y;          // where it waits before it swims in (x < 0: off the left edge)
  float speed;         // units per second
  int hits;
  int score;           // points, or seconds for a clock
  const char* path;
};

struct PathDef {
  const char* name;
  std::vector<Vec3> points;  // points 0 and 1 are set by each target; the rest shape the way back
};

struct SetDef {
  int game_time;
  std::vector<PathDef> paths;
  std::vector<TargetDef> targets;
};

// Two-point paths swim straight across and back; longer ones arc back through the screen.
const std::vector<SetDef>& Sets() {
  static const std::vector<SetDef> kSets = {
      // F01: a school of small fish, two big ones and a clock
      {30,
       {{"F01_Line", {{0, 0, 0}, {550, 0, 0}}},
        {"F01_Dip", {{0, 0, 0}, {550, 0, 0}, {420, 300, 0}, {200, 260, 0}, {-80, 420, 0}}}},
       {{false, 1, -60, 680, 190, 1, 10, "F01_Line"},
        {false, 1, -160, 620, 190, 1, 10, "F01_Line"},
        {false, 2, -260, 560, 170, 1, 15, "F01_Line"},
        {false, 3, -80, 470, 150, 2, 30, "F01_Dip"},
        {false, 4, -300, 380, 130, 2, 40, "F01_Line"},
        {false, 9, -120, 270, 80, 4, 100, "F01_Line"},
        {false, 12, -420, 180, 60, 5, 150, "F01_Line"},
        {true, 1, -520, 520, 210, 2, 5, "F01_Dip"}}},
      // F02: fast mid-sized fish in lanes, two clocks
      {25,
       {{"F02_Line", {{0, 0, 0}, {550, 0, 0}}},
        {"F02_High", {{0, 0, 0}, {550, 0, 0}, {300, 720, 0}, {-80, 700, 0}}}},
       {{false, 5, -60, 700, 200, 2, 40, "F02_High"},
        {false, 5, -200, 600, 200, 2, 40, "F02_Line"},
        {false, 6, -340, 500, 180, 2, 50, "F02_Line"},
        {false, 7, -100, 400, 160, 3, 60, "F02_Line"},
        {false, 8, -260, 300, 140, 3, 70, "F02_Line"},
        {false, 2, -420, 220, 230, 1, 15, "F02_Line"},
        {true, 1, -500, 650, 240, 2, 4, "F02_High"},
        {true, 1, -650, 350, 240, 2, 4, "F02_Line"}}},
      // F03: a long round with a slow giant worth chasing
      {35,
       {{"F03_Line", {{0, 0, 0}, {550, 0, 0}}},
        {"F03_Wave", {{0, 0, 0}, {550, 0, 0}, {400, 600, 0}, {240, 400, 0}, {80, 600, 0}, {-80, 500, 0}}}},
       {{false, 16, -140, 450, 45, 8, 300, "F03_Line"},
        {false, 3, -60, 700, 180, 1, 20, "F03_Line"},
        {false, 3, -200, 660, 180, 1, 20, "F03_Wave"},
        {false, 4, -320, 250, 150, 2, 35, "F03_Line"},
        {false, 10, -460, 170, 75, 4, 110, "F03_Line"},
        {false, 11, -600, 600, 70, 4, 120, "F03_Wave"},
        {true, 1, -380, 320, 220, 2, 5, "F03_Wave"}}},
      // F04: two schools crossing the screen at different depths
      {30,
       {{"F04_Line", {{0, 0, 0}, {550, 0, 0}}},
        {"F04_Loop", {{0, 0, 0}, {550, 0, 0}, {380, 200, 0}, {100, 260, 0}, {-80, 640, 0}}}},
       {{false, 1, -60, 640, 200, 1, 10, "F04_Loop"},
        {false, 1, -130, 640, 200, 1, 10, "F04_Loop"},
        {false, 1, -200, 640, 200, 1, 10, "F04_Loop"},
        {false, 2, -60, 260, 170, 1, 15, "F04_Line"},
        {false, 2, -140, 260, 170, 1, 15, "F04_Line"},
        {false, 2, -220, 260, 170, 1, 15, "F04_Line"},
        {false, 13, -380, 450, 55, 6, 200, "F04_Line"},
        {true, 1, -600, 360, 230, 2, 5, "F04_Line"}}},
      // F05: the longest round, many medium fish and three clocks
      {40,
       {{"F05_Line", {{0, 0, 0}, {550, 0, 0}}},
        {"F05_Zig", {{0, 0, 0}, {550, 0, 0}, {360, 240, 0}, {240, 560, 0}, {120, 240, 0}, {-80, 380, 0}}}},
       {{false, 6, -60, 720, 170, 2, 50, "F05_Line"},
        {false, 7, -180, 620, 150, 3, 60, "F05_Zig"},
        {false, 8, -300, 520, 140, 3, 70, "F05_Line"},
        {false, 9, -420, 420, 110, 3, 90, "F05_Line"},
        {false, 14, -540, 300, 55, 6, 220, "F05_Line"},
        {false, 4, -120, 200, 170, 2, 35, "F05_Zig"},
        {true, 1, -260, 160, 230, 2, 5, "F05_Line"},
        {true, 1, -480, 700, 230, 2, 5, "F05_Zig"},
        {true, 1, -700, 460, 230, 3, 8, "F05_Line"}}},
      // F06: a short frantic round of quick small fish, no clock
      {20,
       {{"F06_Line", {{0, 0, 0}, {550, 0, 0}}}},
       {{false, 1, -60, 720, 240, 1, 10, "F06_Line"},
        {false, 2, -120, 640, 230, 1, 15, "F06_Line"},
        {false, 3, -180, 560, 220, 1, 20, "F06_Line"},
        {false, 1, -240, 480, 240, 1, 10, "F06_Line"},
        {false, 2, -300, 400, 230, 1, 15, "F06_Line"},
        {false, 3, -360, 320, 220, 1, 20, "F06_Line"},
        {false, 5, -420, 240, 200, 2, 40, "F06_Line"},
        {false, 15, -560, 160, 90, 5, 180, "F06_Line"}}},
      // F07: big fish parade with a clock guarding them
      {30,
       {{"F07_Line", {{0, 0, 0}, {550, 0, 0}}},
        {"F07_Arc", {{0, 0, 0}, {550, 0, 0}, {440, 700, 0}, {240, 740, 0}, {40, 700, 0}, {-80, 560, 0}}}},
       {{false, 11, -80, 640, 80, 4, 120, "F07_Arc"},
        {false, 12, -260, 500, 70, 5, 150, "F07_Line"},
        {false, 13, -440, 360, 60, 6, 200, "F07_Line"},
        {false, 10, -620, 220, 90, 4, 110, "F07_Line"},
        {false, 5, -120, 300, 190, 2, 40, "F07_Line"},
        {true, 1, -340, 560, 230, 2, 6, "F07_Arc"}}},
  };
  return kSets;
}

void AddTarget(host::Object& set, const TargetDef& def, int index) {
  host::World& world = set.world();
  const std::string name = std::string(def.clock ? "Clock_" : "Fish_") + std::to_string(index + 1);
  host::Object& o = world.CreateObject(name, &set);
  o.tag = bonus::kFishTag;  // clocks take nets too
  o.position = {def.x, def.y, 0};
  o.scale = {SwimmingTarget::kRestScale, SwimmingTarget::kRestScale, 1};
  const KindLook look = def.clock ? KindLook{56, 56, 10} : Look(def.kind);
  // Drawn square, as its pictures are painted: a box of the body's width squeezed every
  // kind sideways (a ray or a crab narrower than long).
  o.size = {look.length / SwimmingTarget::kRestScale, look.length / SwimmingTarget::kRestScale};
  auto& r = o.Add<host::SpriteRenderer>();
  if (def.clock) {
    r.color = {0.98f, 0.69f, 0.02f, 1};  // the clock's face, warmed
    r.sprite = world.env().resources.GetSprite(art::kClock);
  }
  auto& c = o.Add<host::CircleCollider>();
  c.radius = (look.width + look.length) / 4 * 0.85f / SwimmingTarget::kRestScale;
  c.body = host::BodyKind::kKinematic;
  c.filter = {.category = bonus::kGroupTarget, .mask = bonus::kGroupBullet};
  SwimmingTarget& t = def.clock ? static_cast<SwimmingTarget&>(o.Add<Ani_AddTime>()) : o.Add<H_Fish>();
  t.Fish_Type = def.kind;
  t.AniSpeed = look.ani_speed;
  t.MoveSpeed = def.speed;
  t.PathName = def.path;
  t.NeedHit_Time = def.hits;
  t.Hit_Score = def.score;
}

void BuildSet(host::Object& root, const SetDef& def) {
  root.Add<Ani_SetFish>().GameTime = def.game_time;
  for (const PathDef& p : def.paths) root.world().env().paths.Add(p.name, p.points);
  for (size_t i = 0; i < def.targets.size(); ++i) AddTarget(root, def.targets[i], static_cast<int>(i));
}

}  // namespace

void RegisterBonusSets(host::Resources& resources) {
  for (int n = 1; n <= static_cast<int>(Sets().size()); ++n)
    resources.AddTemplate(bonus::TargetSetPath(n), [n](host::Object& root) { BuildSet(root, Sets()[n - 1]); });
}

}  // namespace content
