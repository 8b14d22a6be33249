// Golden traces of the trigger layer in two seeded scenes: every contact delivered (frame,
// both objects, in delivery order), then the score, the credit and where every collider ended.
// The broad phase may change; what the game sees may not. ZEDI_WRITE_GOLDEN=1 rewrites the
// files from the code as it is.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/BonusNames.h"
#include "bonus/PlayFishUI.h"
#include "host/physics2d.h"
#include "rules/ZeDiData02.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::GameTest;

class ContactTraceTest : public GameTest {
 protected:
  std::string Describe(uint64_t id) {
    host::Object* o = world().FindById(id);
    if (!o) return fmt::format("#{} (gone by the frame's end)", id);
    const host::Vec3 p = o->WorldPosition();
    return fmt::format("#{} {}/{}@{:.1f},{:.1f}", id, o->tag, o->name(), p.x, p.y);
  }
  // Runs a frame and appends its contacts.
  void Frame(int index) {
    RunFrames(1);
    for (const auto& d : physics().DeliveredLastStep())
      trace_ << index << " " << Describe(d.a) << " " << Describe(d.b) << "\n";
  }
  void Colliders() {
    std::vector<std::string> lines;
    for (host::Object* o : world().DrawOrder()) {
      if (!o->Get<host::CircleCollider>() && !o->Get<host::BoxCollider>()) continue;
      const host::Vec3 p = o->WorldPosition();
      lines.push_back(fmt::format("#{} {}/{} {:.2f},{:.2f} {:.3f}", o->id(), o->tag, o->name(), p.x, p.y,
                                  o->WorldScale().x));
    }
    for (const std::string& l : lines) trace_ << l << "\n";
  }
  host::Physics2D& physics() { return world().env().physics; }

  void ExpectGolden(const std::string& file) {
    const std::string path = std::string(ZEDI_SOURCE_DIR) + "/tests/host/golden/" + file;
    if (const char* write = std::getenv("ZEDI_WRITE_GOLDEN"); write && std::string(write) == "1") {
      std::ofstream(path) << trace_.str();
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    // Line by line, so a difference shows where it starts. Within a frame the contacts are
    // compared as a set of unordered pairs: the order Box2D's tree gave them (and which of a
    // pair it told first) followed its proxy numbering; the order is now the colliders'
    // joining, and the physics tests hold that.
    const std::vector<std::string> want = Normalised(golden.str()), got = Normalised(trace_.str());
    for (size_t line = 0; line < std::max(want.size(), got.size()); ++line) {
      ASSERT_LT(line, want.size()) << file << ": more lines than the golden, from " << got[line];
      ASSERT_LT(line, got.size()) << file << ": fewer lines than the golden, from " << want[line];
      ASSERT_EQ(got[line], want[line]) << file << " line " << line + 1;
    }
  }

  // Contact lines ("<frame> #<id> <what> #<id> <what>") with their pair in id order, sorted
  // within their frame; every other line as it is.
  static std::vector<std::string> Normalised(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    size_t frame_start = 0;
    std::string frame;
    while (std::getline(in, line)) {
      const size_t first = line.find(" #"), second = first == std::string::npos ? first : line.find(" #", first + 2);
      if (second == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[0]))) {
        lines.push_back(line);
        frame.clear();
        frame_start = lines.size();
        continue;
      }
      const std::string at = line.substr(0, first);
      std::string a = line.substr(first + 1, second - first - 1), b = line.substr(second + 1);
      if (std::stoull(b.substr(1)) < std::stoull(a.substr(1))) std::swap(a, b);
      if (at != frame) {
        frame = at;
        frame_start = lines.size();
      }
      lines.push_back(at + " " + a + " " + b);
      std::sort(lines.begin() + static_cast<std::ptrdiff_t>(frame_start), lines.end());
    }
    return lines;
  }

  std::ostringstream trace_;
};

TEST_F(ContactTraceTest, SeededBonusRoundKeepsItsContactsScoreAndPositions) {
  random().Push(3);  // the target set
  ASSERT_NE(Open(bonus::kRoundPath), nullptr);
  int frame = 0;
  while (PlayFishUI::Bullet_Cnt <= 0 && frame < 600) Frame(frame++);
  // Aim round the play area, holding the touch so the cannon fires on its own.
  const std::vector<std::pair<float, float>> aims = {{240, 300}, {100, 420}, {380, 250}, {60, 200}, {420, 480}};
  size_t contacts = 0;
  for (int i = 0; i < 2400; ++i) {
    if (i % 240 == 0) {
      const auto [x, y] = aims[static_cast<size_t>(i / 240) % aims.size()];
      if (i > 0) TouchUp(x, y);
      TouchDown(x, y);
    }
    Frame(frame++);
    contacts += physics().ContactsLastStep();
  }
  trace_ << "score " << PlayFishUI::WinScore << " seconds left " << PlayFishUI::Bullet_Cnt << "\n";
  Colliders();
  EXPECT_GT(contacts, 100u) << "the scene must exercise the trigger layer";
  ExpectGolden("bonus_round_contacts.txt");
}

TEST_F(ContactTraceTest, SeededFishRoomKeepsItsContactsCreditAndPositions) {
  prefs().SetInt("Korvisa_Credit", 4321);
  prefs().SetString("MyFish", "3,1,4,1,5,9,2,6,5,3,5,8,9,7,9,3");
  prefs().Save();
  ASSERT_NE(Open("Prefabs/FishRoomUI"), nullptr);
  for (int i = 0; i < 1800; ++i) {
    if (i % 300 == 150) TouchDown(120.0f + static_cast<float>(i % 7) * 30, 400);
    if (i % 300 == 160) TouchUp(120.0f + static_cast<float>(i % 7) * 30, 400);
    Frame(i);
  }
  trace_ << "credit " << ZeDiData02::MyZeDiMa.Credit << " stored " << prefs().GetInt("Korvisa_Credit", -1) << "\n";
  Colliders();
  ExpectGolden("fish_room_contacts.txt");
}

}  // namespace
