// Pictures of the game's screens carry real content: each screen is reached by playing,
// drawn by the headless renderer, and checked pixel by pixel.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/save_watch.h"
#include "content/art/shop_item.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/sdl/backend.h"
#include "host/ui.h"
#include "rules/ZeDiData02.h"
#include "tools/screens/scenes.h"

namespace {

struct Rect {
  int x0, y0, x1, y1;  // pixels of the picture, top row 0
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

Rect PictureRect(const host::Object& o) {
  const host::Vec3 c = o.WorldPosition();
  const host::Vec2 s = o.WorldScale();
  const float hw = std::abs(o.size.x * s.x) / 2, hh = std::abs(o.size.y * s.y) / 2;
  return {static_cast<int>(c.x - hw) - 1, static_cast<int>(host::kScreenHeight - (c.y + hh)) - 1,
          static_cast<int>(c.x + hw) + 2, static_cast<int>(host::kScreenHeight - (c.y - hh)) + 2};
}

// The topmost live object of that name: the table's own credit, not that of the fish room
// the table keeps beneath itself.
host::Object* FindTopmost(const host::World& world, const std::string& name) {
  host::Object* found = nullptr;
  for (host::Object* o : world.DrawOrder())
    if (o->name() == name && o->ActiveInHierarchy()) found = o;
  return found;
}

class PicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backend_ = new host::sdl::Backend({.headless = true, .audio = false}); }
  static void TearDownTestSuite() {
    delete backend_;
    backend_ = nullptr;
  }

  host::Pixels Draw(zedi::Game& s) {
    host::Pixels p;
    backend_->Draw(s.world(), s.resources());
    EXPECT_TRUE(backend_->ReadPixels(&p));
    return p;
  }

  // Pixels that differ between two pictures, inside and outside a rectangle.
  static std::pair<int, int> Differences(const host::Pixels& a, const host::Pixels& b, Rect r) {
    int inside = 0, outside = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (a.rgba[y * a.width + x] != b.rgba[y * b.width + x]) ++(r.Contains(x, y) ? inside : outside);
    return {inside, outside};
  }

  static const screens::Scene& SceneNamed(const std::string& name) {
    for (const auto& s : screens::AllScenes())
      if (s.name == name) return s;
    throw std::runtime_error("no scene " + name);
  }

  // The picture rect of a frame given in its object's local pixels (x0, y0, x1, y1; y up).
  static Rect LocalRect(const host::Object& o, float x0, float y0, float x1, float y1) {
    const host::Vec3 c = o.WorldPosition();
    return {static_cast<int>(c.x + x0), static_cast<int>(host::kScreenHeight - (c.y + y1)),
            static_cast<int>(c.x + x1), static_cast<int>(host::kScreenHeight - (c.y + y0))};
  }

  // Pixels a text changes, inside and outside `frame`.
  std::pair<int, int> TextAgainstFrame(zedi::Game& game, host::Text& text, Rect frame) {
    const host::Pixels with = Draw(game);
    const std::string kept = text.text;
    text.text.clear();
    const host::Pixels without = Draw(game);
    text.text = kept;
    return Differences(with, without, frame);
  }

  // The box of the pixels a text changes; empty (x0 > x1) if it draws nothing.
  Rect InkOf(zedi::Game& game, host::Text& text) {
    const host::Pixels with = Draw(game);
    const std::string kept = text.text;
    text.text.clear();
    const host::Pixels without = Draw(game);
    text.text = kept;
    Rect ink{with.width, with.height, -1, -1};
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x)
        if (with.rgba[y * with.width + x] != without.rgba[y * without.width + x]) {
          ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1), std::max(ink.y1, y + 1)};
        }
    return ink;
  }

  static host::sdl::Backend* backend_;
};

host::sdl::Backend* PicturesTest::backend_ = nullptr;

TEST_F(PicturesTest, EveryScreenIsAFullPictureNotABlank) {
  ASSERT_TRUE(backend_->ok()) << backend_->error();
  for (const auto& scene : screens::AllScenes()) {
    auto game = screens::Reach(scene, true, 200);
    ASSERT_NE(game, nullptr) << scene.name;
    const host::Pixels p = Draw(*game);
    ASSERT_EQ(p.width, 480);
    ASSERT_EQ(p.height, 854);
    std::set<uint32_t> colours(p.rgba.begin(), p.rgba.end());
    EXPECT_GT(colours.size(), 500u) << scene.name << ": too few colours for a painted screen";
    // Every quarter of the screen has something drawn in it.
    for (int q = 0; q < 4; ++q) {
      std::set<uint32_t> local;
      for (int y = q * 213; y < (q + 1) * 213; ++y)
        for (int x = 0; x < 480; x += 3) local.insert(p.rgba[y * 480 + x]);
      EXPECT_GT(local.size(), 20u) << scene.name << ": quarter " << q << " is nearly flat";
    }
  }
}

TEST_F(PicturesTest, TheScenesTextsAreDrawnInTheirPlaceInBothLanguages) {
  for (const auto& scene : screens::AllScenes()) {
    for (bool english : {true, false}) {
      auto game = screens::Reach(scene, english, 200);
      ASSERT_NE(game, nullptr) << scene.name;
      for (const auto& name : scene.texts) {
        host::Object* o = FindTopmost(game->world(), name);
        ASSERT_NE(o, nullptr) << scene.name << ": " << name;
        auto* text = o->Get<host::Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text.empty()) << name;
        const host::Pixels with = Draw(*game);
        const std::string kept = text->text;
        text->text.clear();
        const host::Pixels without = Draw(*game);
        text->text = kept;
        const auto [inside, outside] = Differences(with, without, PictureRect(*o));
        EXPECT_GT(inside, 20) << scene.name << ": " << name << " \"" << kept << "\" is not drawn";
        EXPECT_EQ(outside, 0) << scene.name << ": " << name << " draws outside its place";
      }
    }
  }
}

TEST_F(PicturesTest, TheLitLampIsWhereTheRulesStopped) {
  for (const char* name : {"table-win", "table-train"}) {
    auto game = screens::Reach(SceneNamed(name), true, 200);
    ASSERT_NE(game, nullptr) << name;
    std::set<int> lit = {ZeDiData02::R_LightNum};
    if (ZeDiData02::IsTrainLight) lit.insert(ZeDiData02::R_LightNum5.begin(), ZeDiData02::R_LightNum5.end());
    // The stop blinks: wait for its bright half.
    auto lamp = [&](int i) { return game->world().Find("Roll_Light_" + std::to_string(i))->Get<host::Image>(); };
    for (int i = 0; i < 12 && lamp(ZeDiData02::R_LightNum)->color.a < 1; ++i) screens::RunFor(*game, 1.0 / 60);
    const host::Pixels shown = Draw(*game);
    for (int i = 0; i < ZeDiData02::kLamps; ++i) {
      host::Image* image = lamp(i);
      const bool was = image->enabled;
      image->enabled = false;
      const host::Pixels hidden = Draw(*game);
      image->enabled = was;
      const auto [inside, outside] = Differences(shown, hidden, PictureRect(image->object()));
      EXPECT_EQ(outside, 0) << name << ": lamp " << i;
      if (lit.count(i)) {
        EXPECT_GT(inside, 100) << name << ": the stop lamp " << i << " is not lit";
      } else {
        EXPECT_EQ(inside, 0) << name << ": lamp " << i << " is lit but the rules stopped on " << ZeDiData02::R_LightNum;
      }
    }
  }
}

double Luminance(uint32_t rgba) {
  auto channel = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // host::Pixels hold RGBA with red in the lowest byte.
  return 0.2126 * channel(rgba & 0xff) + 0.7152 * channel((rgba >> 8) & 0xff) + 0.0722 * channel((rgba >> 16) & 0xff);
}

TEST_F(PicturesTest, TheLitBigOrSmallPlateKeepsItsLabelReadable) {
  for (bool english : {true, false}) {
    auto game = screens::Reach(SceneNamed("table-idle"), english);
    ASSERT_NE(game, nullptr);
    host::World& w = game->world();
    for (const char* lit : {"Light_Big", "Light_Small"}) {
      const std::string label_name = std::string(lit) + "_Label";
      w.Find("Light_Big")->Get<host::Image>()->enabled = std::string(lit) == "Light_Big";
      w.Find("Light_Small")->Get<host::Image>()->enabled = std::string(lit) == "Light_Small";
      auto* label = w.Find(label_name)->Get<host::Text>();
      const host::Pixels with = Draw(*game);
      const std::string kept = label->text;
      label->text.clear();
      const host::Pixels without = Draw(*game);
      label->text = kept;
      // The glyphs' cores: the pixels the label changes most. The plate: what lies beneath them.
      std::vector<std::pair<double, size_t>> changed;
      for (size_t i = 0; i < with.rgba.size(); ++i)
        if (with.rgba[i] != without.rgba[i])
          changed.push_back({std::abs(Luminance(with.rgba[i]) - Luminance(without.rgba[i])), i});
      ASSERT_GT(changed.size(), 30u) << lit << ": the label is not drawn";
      std::sort(changed.rbegin(), changed.rend());
      changed.resize(changed.size() / 4);
      double text = 0, plate = 0;
      for (const auto& [d, i] : changed) {
        text += Luminance(with.rgba[i]);
        plate += Luminance(without.rgba[i]);
      }
      text /= static_cast<double>(changed.size());
      plate /= static_cast<double>(changed.size());
      const double ratio = (std::max(text, plate) + 0.05) / (std::min(text, plate) + 0.05);
      EXPECT_GE(ratio, 4.5) << lit << " lit, \"" << kept << "\": contrast " << ratio;
    }
  }
}

// The lobby's narrow pair of buttons keep a margin round their labels: no label touches the
// rounded ends of its plate.
TEST_F(PicturesTest, TheLobbysNarrowButtonsHaveRoomRoundTheirLabels) {
  constexpr int kMargin = 12;
  for (bool english : {true, false}) {
    auto game = screens::Reach(SceneNamed("lobby"), english);
    ASSERT_NE(game, nullptr);
    for (const char* name : {"BTN_MoreGame", "BTN_Down_Zandri"}) {
      host::Object* button = game->world().Find(name);
      ASSERT_NE(button, nullptr);
      auto* label = button->Find("Label")->Get<host::Text>();
      const Rect plate = LocalRect(*button, -button->size.x / 2, -button->size.y / 2, button->size.x / 2, button->size.y / 2);
      const Rect ink = InkOf(*game, *label);
      ASSERT_LT(ink.x0, ink.x1) << label->text << " draws nothing";
      EXPECT_GE(ink.x0 - plate.x0, kMargin) << label->text;
      EXPECT_GE(plate.x1 - ink.x1, kMargin) << label->text;
    }
  }
}

TEST_F(PicturesTest, TitlesAndBannersKeepTheirTextInsideTheirFrame) {
  for (bool english : {true, false}) {
    {
      auto game = screens::Reach(SceneNamed("summary"), english);
      ASSERT_NE(game, nullptr);
      host::Object* panel = FindTopmost(game->world(), "GameOverUI");
      auto* title = FindTopmost(game->world(), "Txt_OverTitle")->Get<host::Text>();
      // The ribbon of the panel's art: 24 pixels in from the sides, 18 to 64 from the top, inside its rim.
      const Rect ribbon = LocalRect(*panel, -210 + 26, 200 - 62, 210 - 26, 200 - 20);
      const auto [inside, outside] = TextAgainstFrame(*game, *title, ribbon);
      EXPECT_GT(inside, 50) << title->text;
      EXPECT_EQ(outside, 0) << title->text << " crosses its ribbon";
    }
    auto game = screens::Reach(SceneNamed("table-stake-hint"), english);
    ASSERT_NE(game, nullptr);
    host::World& w = game->world();
    {
      // The stake hint inside its well, clear of the rim.
      host::Object* well = w.Find("HintUI");
      const host::Vec2 half{well->size.x / 2 - 4, well->size.y / 2 - 3};
      auto* hint = w.Find("Txt_Hint")->Get<host::Text>();
      const auto [inside, outside] = TextAgainstFrame(*game, *hint, LocalRect(*well, -half.x, -half.y, half.x, half.y));
      EXPECT_GT(inside, 50);
      EXPECT_EQ(outside, 0) << hint->text;
    }
    // The pay-out banner with a large bonus and its multiplier: inside the ribbon's face.
    host::Object* banner = w.Find("Img_HappWin");
    banner->SetActive(true);
    auto* paid = w.Find("Txt_HappyWin")->Get<host::Text>();
    paid->text = "+99999 (x5)";
    auto [inside, outside] = TextAgainstFrame(*game, *paid, LocalRect(*banner, -360 * 0.38f, -120 * 0.32f, 360 * 0.38f, 120 * 0.32f));
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0) << paid->text << " runs off the banner's ribbon";
    banner->SetActive(false);
    // The happy party's title inside its panel's rim.
    host::Object* party = w.Find("HappyPartyUI");
    party->SetActive(true);
    auto* title = w.Find("HappyParty_Title")->Get<host::Text>();
    std::tie(inside, outside) = TextAgainstFrame(*game, *title, LocalRect(*party, -200 + 14, -75 + 14, 200 - 14, 75 - 14));
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0) << title->text;
  }
}

// Every message of the message box, in both languages and with the widest figures, lies inside
// the box's text area: above its buttons and within its rim.
TEST_F(PicturesTest, EveryMessageBoxTextLiesInsideTheBox) {
  constexpr int32_t kWidest = 2147483647;
  for (bool english : {true, false}) {
    auto game = screens::Reach(SceneNamed("lobby-no-video"), english);
    ASSERT_NE(game, nullptr);
    host::Object* note = FindTopmost(game->world(), "Tx_Note");
    ASSERT_NE(note, nullptr);
    auto* box = note->parent()->parent()->Get<Cs_MsgTip>();
    ASSERT_NE(box, nullptr);
    const Rect area = LocalRect(*note, -note->size.x / 2, -note->size.y / 2, note->size.x / 2, note->size.y / 2);
    const TipMessage messages[] = {
        tip_messages::RewardChips(),      tip_messages::TableFreeChipOffer(), tip_messages::TableNoVideo(),
        tip_messages::TableLeave(),       tip_messages::Mission(20, kWidest), tip_messages::FishRoomOffer(),
        tip_messages::FishRoomNoVideo(),  tip_messages::LobbyReward(kWidest), tip_messages::LobbyNoVideo(),
        tip_messages::LobbyPageNotOpened(),
    };
    for (const TipMessage& m : messages) {
      ShowTip(*box, m);
      ASSERT_EQ(box->Tx_Note->text, m.text) << "the message is shown as written";
      const auto [inside, outside] = TextAgainstFrame(*game, *box->Tx_Note, area);
      EXPECT_GT(inside, 50) << m.text;
      EXPECT_EQ(outside, 0) << "\"" << m.text << "\" crosses its box";
    }
  }
}

// The failing-save banner, placed on every screen in both languages, hides no control a
// player can reach there.
TEST_F(PicturesTest, TheSaveBannerHidesNoControlOnAnyScreen) {
  for (bool english : {true, false}) {
    int controls = 0;
    for (const screens::Scene& scene : screens::AllScenes()) {
      auto game = screens::Reach(scene, english);
      if (!game) continue;  // reaching every scene is checked above
      host::World& w = game->world();
      const float y = zedi::SaveBannerPlace(w, nullptr, zedi::kSaveBannerHeight, 0);
      const float top = y + zedi::kSaveBannerHeight / 2, bottom = y - zedi::kSaveBannerHeight / 2;
      for (host::Object* o : w.DrawOrder()) {
        auto* b = o->Get<host::Button>();
        if (!b || !b->enabled || !o->ActiveInHierarchy()) continue;
        const host::Vec3 c = o->WorldPosition();
        if (w.HitTest({c.x, c.y}) != o) continue;  // covered: not a control of this screen
        ++controls;
        const float half = std::abs(o->size.y * o->WorldScale().y) / 2;
        EXPECT_TRUE(c.y - half >= top || c.y + half <= bottom)
            << scene.name << (english ? " (en)" : " (zh)") << ": the banner at " << y << " hides " << o->name();
      }
    }
    EXPECT_GT(controls, 100) << "the screens' controls were found";
  }
}

// Plain one-colour rectangles the art means: see-through covers that dim what lies beneath
// and a few flat panel insides. Anything else drawn flat is a placeholder.
bool MeantFlat(const host::Object& o, const host::Image& image, host::Vec2 size) {
  static const std::set<std::string> kPanels = {"PayTable_Back", "TopBar", "BottomBar"};
  const bool cover = size.x >= host::kScreenWidth && size.y >= host::kScreenHeight;
  if (cover && image.color.a < 0.97f) return true;  // a see-through cover over the whole screen
  return kPanels.count(o.name()) > 0;
}

TEST_F(PicturesTest, NoScreenDrawsAFlatPlaceholderRectangle) {
  for (const auto& scene : screens::AllScenes()) {
    auto game = screens::Reach(scene, true, 200);
    ASSERT_NE(game, nullptr) << scene.name;
    std::vector<std::string> flat;
    for (host::Object* o : game->world().DrawOrder()) {
      if (!o->ActiveInHierarchy()) continue;
      const auto* image = o->Get<host::Image>();
      if (!image || !image->enabled || image->sprite || image->color.a <= 0) continue;
      const host::Vec2 s = o->WorldScale();
      const host::Vec2 size{std::abs(o->size.x * s.x), std::abs(o->size.y * s.y)};
      if (size.x <= 40 || size.y <= 20) continue;
      if (!MeantFlat(*o, *image, size)) flat.push_back(o->name());
    }
    EXPECT_TRUE(flat.empty()) << scene.name << ": flat rectangles: " << ::testing::PrintToString(flat);
  }
}

TEST_F(PicturesTest, NothingMovingEverCoversTheBonusRoundsTopBarOrExit) {
  auto game = screens::Reach(SceneNamed("bonus-round"), true, 200);
  ASSERT_NE(game, nullptr);
  host::World& w = game->world();
  int covered = 0;
  for (int step = 0; step < 12; ++step) {
    screens::RunFor(*game, 0.7);
    host::Object* exit = w.Find("BTN_Exit");
    exit->SetActive(true);  // as at time-up
    // Steer the first two live targets under the exit and the score, as a swim path can.
    std::vector<host::Object*> movers;
    for (host::Object* o : w.DrawOrder())
      if (o->ActiveInHierarchy() && (o->Get<host::SpriteRenderer>() || o->Get<host::TextMesh>())) movers.push_back(o);
    int steered = 0;
    for (host::Object* o : movers) {
      if (o->name().rfind("Gun_", 0) == 0) continue;
      if (steered == 0) o->SetWorldPosition(exit->WorldPosition());
      if (steered == 1) o->SetWorldPosition(FindTopmost(w, "Txt_WinScore")->WorldPosition());
      if (++steered == 2) break;
    }
    const host::Pixels shown = Draw(*game);
    std::vector<host::Component*> hidden;
    for (host::Object* o : movers) {
      for (auto& c : o->components())
        if ((dynamic_cast<host::SpriteRenderer*>(c.get()) || dynamic_cast<host::TextMesh*>(c.get())) && c->enabled) {
          c->enabled = false;
          hidden.push_back(c.get());
        }
    }
    const host::Pixels still = Draw(*game);
    for (host::Component* c : hidden) c->enabled = true;
    // Inside the bar's edge and the button's rounded corners and shadow.
    const Rect bar = LocalRect(*FindTopmost(w, "TopBar"), -240, -31, 240, 32);
    const Rect button = LocalRect(*exit, -110 + 26, -38 + 6, 110 - 26, 38 - 4);
    for (const auto& [name, frame] : {std::pair{"TopBar", bar}, std::pair{"BTN_Exit", button}}) {
      const auto [inside, outside] = Differences(shown, still, frame);
      EXPECT_EQ(inside, 0) << "step " << step << ": something moving is drawn over " << name;
      covered += outside > 0;
    }
    if (steered < 2) ADD_FAILURE() << "step " << step << ": fewer than two targets to steer";
  }
  EXPECT_GT(covered, 0) << "the moving things were never drawn at all";
}

TEST_F(PicturesTest, TheCannonStaysOnItsBaseAtEveryAngle) {
  auto game = screens::Reach(SceneNamed("bonus-round"), true, 200);
  ASSERT_NE(game, nullptr);
  host::World& w = game->world();
  host::Object* cannon = w.Find("Boom");
  const host::Vec3 pivot = cannon->WorldPosition();
  host::Image* base = w.Find("Boom_Base")->Get<host::Image>();
  std::vector<host::SpriteRenderer*> gun;
  for (const char* name : {"Gun_Rest", "Gun_Fire"}) gun.push_back(w.Find(name)->Get<host::SpriteRenderer>());
  auto show_gun = [&](bool on) {
    for (auto* g : gun) g->enabled = on;
  };
  // Where the base is painted.
  show_gun(false);
  const host::Pixels bare = Draw(*game);
  base->enabled = false;
  const host::Pixels none = Draw(*game);
  base->enabled = true;
  show_gun(true);
  for (float angle : {-80.0f, -45.0f, 0.0f, 30.0f, 80.0f}) {  // the touch area reaches about 78 degrees
    cannon->euler.z = angle;
    const host::Pixels with = Draw(*game);
    show_gun(false);
    const host::Pixels without = Draw(*game);
    show_gun(true);
    // Behind the pivot (away from where it aims) only the cannon's foot shows, and only over its base.
    const float z = angle * 3.14159265f / 180;
    const host::Vec2 aim{-std::sin(z), std::cos(z)};
    int off_base = 0, drawn = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x) {
        const size_t i = static_cast<size_t>(y * with.width + x);
        if (with.rgba[i] == without.rgba[i]) continue;
        ++drawn;
        const float dx = static_cast<float>(x) - pivot.x, dy = host::kScreenHeight - static_cast<float>(y) - pivot.y;
        if (dx * aim.x + dy * aim.y < -2 && bare.rgba[i] == none.rgba[i]) ++off_base;
      }
    EXPECT_GT(drawn, 500) << angle << ": the cannon is not drawn";
    EXPECT_EQ(off_base, 0) << angle << ": the cannon swings off its base";
  }
}

}  // namespace

// The pay table is a panel over the table: the gamble history and the stake hint, which the
// table shows beside its rules, must stay beneath it.
TEST_F(PicturesTest, TheOpenPayTableCoversTheTablesOwnFeedback) {
  auto game = screens::Reach(SceneNamed("gamble-history"), true, 200);
  ASSERT_NE(game, nullptr);
  host::World& w = game->world();
  ASSERT_TRUE(w.Click("BTN_PayTable"));
  screens::RunFor(*game, 0.3);
  host::Object* back = FindTopmost(w, "PayTable_Back");
  ASSERT_NE(back, nullptr);
  std::vector<host::Object*> feedback;
  for (int i = 0; i < 10; ++i)
    if (host::Object* chip = FindTopmost(w, "Img_History_" + std::to_string(i))) feedback.push_back(chip);
  ASSERT_GE(feedback.size(), 7u) << "the history strip is not shown";
  host::Object* hint = FindTopmost(w, "HintUI");
  if (!hint) hint = w.Find("HintUI");
  ASSERT_NE(hint, nullptr);
  hint->SetActive(true);
  feedback.push_back(hint);
  const host::Pixels shown = Draw(*game);
  for (host::Object* o : feedback) o->SetActive(false);
  const host::Pixels hidden = Draw(*game);
  // The panel is nearly opaque: what lies beneath may tint it by a few levels, no more.
  const Rect panel = PictureRect(*back);
  int drawn_over = 0;
  for (int y = std::max(panel.y0, 0); y < std::min(panel.y1, shown.height); ++y)
    for (int x = std::max(panel.x0, 0); x < std::min(panel.x1, shown.width); ++x) {
      const uint32_t a = shown.rgba[y * shown.width + x], b = hidden.rgba[y * hidden.width + x];
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 16) {
          ++drawn_over;
          break;
        }
    }
  EXPECT_EQ(drawn_over, 0) << "the table's feedback is drawn over the pay table";
}

// The pay table's symbol rows: each column starts at the same x in every row, in both
// languages, and no column runs into the next one or into the lamp picture.
TEST_F(PicturesTest, ThePayTablesColumnsLineUpInEveryRow) {
  for (bool english : {true, false}) {
    auto game = screens::Reach(SceneNamed("paytable"), english);
    ASSERT_NE(game, nullptr);
    host::World& w = game->world();
    std::vector<std::array<Rect, 3>> rows;
    for (int row = 1; row <= 8; ++row) {
      std::array<Rect, 3> inks{};
      int column = 0;
      for (const char* prefix : {"Txt_PayNo_", "Txt_PayPays_", "Txt_PayLamps_"}) {
        host::Object* o = FindTopmost(w, prefix + std::to_string(row));
        ASSERT_NE(o, nullptr) << prefix << row;
        inks[static_cast<size_t>(column)] = InkOf(*game, *o->Get<host::Text>());
        ASSERT_LT(inks[static_cast<size_t>(column)].x0, inks[static_cast<size_t>(column)].x1)
            << prefix << row << " is not drawn";
        ++column;
      }
      const Rect picture = PictureRect(*FindTopmost(w, "PaySymbol_" + std::to_string(row)));
      EXPECT_LT(inks[0].x1, inks[1].x0) << "row " << row << ": the symbol runs into its pays";
      EXPECT_LT(inks[1].x1, inks[2].x0) << "row " << row << ": the pays run into the lamps";
      EXPECT_LT(inks[2].x1, picture.x0 + 1) << "row " << row << ": the lamps run into the picture";
      rows.push_back(inks);
    }
    // Glyphs differ in their side bearings by a pixel or two; a column set by spaces is off by tens.
    for (size_t column = 0; column < 3; ++column) {
      int lo = rows[0][column].x0, hi = lo;
      for (const auto& inks : rows) {
        lo = std::min(lo, inks[column].x0);
        hi = std::max(hi, inks[column].x0);
      }
      EXPECT_LE(hi - lo, 3) << (english ? "en" : "zh") << ": column " << column << " starts between x " << lo
                            << " and " << hi;
    }
  }
}

// The fish shop: no card covers the lower edge of the title's ribbon, and every price, the
// widest included, keeps clear of the card's painted bubbles.
TEST_F(PicturesTest, TheShopsCardsLeaveTheTitleRibbonAndBubblesClear) {
  constexpr int kRibbonBottom = 64;  // the ribbon's lower edge, in the panel's pixels from its top
  for (bool english : {true, false}) {
    auto game = screens::Reach(SceneNamed("fish-shop"), english);
    ASSERT_NE(game, nullptr);
    host::World& w = game->world();
    host::Object* shop = FindTopmost(w, "BuyUI");
    ASSERT_NE(shop, nullptr);
    const float half_w = shop->size.x / 2, top = shop->size.y / 2;
    // The ribbon's outline runs a pixel either side of its edge; it spans the panel less 24 a side.
    const Rect edge = LocalRect(*shop, -half_w + 24, top - kRibbonBottom - 2, half_w - 24, top - kRibbonBottom + 2);
    std::vector<host::Object*> cards;
    for (int i = 0; i < 16; ++i) cards.push_back(w.Find(fmt::format("Card{:02d}", i)));
    for (host::Object* card : cards) ASSERT_NE(card, nullptr);
    const host::Pixels shown = Draw(*game);
    for (host::Object* card : cards) card->SetActive(false);
    const host::Pixels hidden = Draw(*game);
    for (host::Object* card : cards) card->SetActive(true);
    const auto [covered, elsewhere] = Differences(shown, hidden, edge);
    EXPECT_EQ(covered, 0) << "cards cover the ribbon's lower edge";
    EXPECT_GT(elsewhere, 1000) << "the cards are not drawn";

    const art::PixelBox bubbles = art::ShopItemBubbleBox();
    for (size_t i = 0; i < cards.size(); ++i) {
      auto* price = cards[i]->Find(fmt::format("Txt_FishCoin{:02d}", i))->Get<host::Text>();
      for (const std::string& text : {price->text, std::string("88,888")}) {
        const std::string kept = price->text;
        price->text = text;
        const Rect ink = InkOf(*game, *price);
        price->text = kept;
        ASSERT_LT(ink.x0, ink.x1) << text << " is not drawn";
        const Rect card = LocalRect(*cards[i], -cards[i]->size.x / 2, -cards[i]->size.y / 2, cards[i]->size.x / 2,
                                    cards[i]->size.y / 2);
        const Rect bubble{card.x0 + static_cast<int>(bubbles.x0), card.y0 + static_cast<int>(bubbles.y0),
                          card.x0 + static_cast<int>(std::ceil(bubbles.x1)),
                          card.y0 + static_cast<int>(std::ceil(bubbles.y1))};
        const bool overlap = ink.x0 < bubble.x1 && bubble.x0 < ink.x1 && ink.y0 < bubble.y1 && bubble.y0 < ink.y1;
        EXPECT_FALSE(overlap) << "card " << i << ": \"" << text << "\" at (" << ink.x0 << "," << ink.y0 << ")-("
                              << ink.x1 << "," << ink.y1 << ") meets the bubbles at (" << bubble.x0 << ","
                              << bubble.y0 << ")-(" << bubble.x1 << "," << bubble.y1 << ")";
      }
    }
  }
}
