#include "app/save_watch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/ads/overlay.h"
#include "host/env.h"
#include "host/prefs.h"
#include "host/time.h"
#include "host/ui.h"
#include "rules/GsData.h"

namespace zedi {
namespace {

using Fault = host::Prefs::SaveFault;

constexpr float kBannerHeight = kSaveBannerHeight;
// Above every screen and the ad overlay, so no screen opened later can cover it.
constexpr int kBannerLayer = host::kAdOverlayLayer + 100;

struct Box {
  float x0, y0, x1, y1;  // reference pixels, y up
};

Box BoxOf(const host::Object& o) {
  const host::Vec3 c = o.WorldPosition();
  const host::Vec2 s = o.WorldScale();
  const float hw = std::abs(o.size.x * s.x) / 2, hh = std::abs(o.size.y * s.y) / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

float Overlap(const Box& a, const Box& b) {
  const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
  return w > 0 && h > 0 ? w * h : 0;
}

// What the banner should leave in sight, and how much each kind matters: a control most, then
// a text, then a small picture (a lamp, a meter). Whole-screen backgrounds and panels count nothing.
struct Keep {
  Box box;
  float weight;
};
constexpr float kControl = 1000, kWords = 20, kPicture = 1;

bool Root(const host::Object& o) { return o.parent() == nullptr; }
bool CoversScreen(const host::Object& o) {
  return o.size.x >= host::kScreenWidth && o.size.y >= host::kScreenHeight && o.Get<host::Image>() != nullptr;
}

std::vector<Keep> ThingsToKeep(const host::World& world, const host::Object* banner) {
  const std::vector<host::Object*> order = world.DrawOrder();
  // Only what is drawn from the topmost whole-screen root on is seen: the screens beneath are hidden.
  size_t first = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (Root(*order[i]) && order[i] != banner && CoversScreen(*order[i]) && !order[i]->destroyed()) first = i;
  std::vector<Keep> keep;
  const float screen_area = host::kScreenWidth * host::kScreenHeight;
  for (size_t i = first; i < order.size(); ++i) {
    const host::Object& o = *order[i];
    if (o.destroyed() || !o.ActiveInHierarchy() || o.size.x <= 0 || o.size.y <= 0) continue;
    const host::Object* root = &o;
    while (root->parent()) root = root->parent();
    if (root == banner) continue;
    const Box box = BoxOf(o);
    if (const auto* b = o.Get<host::Button>(); b && b->enabled) {
      keep.push_back({box, kControl});
    } else if (const auto* t = o.Get<host::Text>(); t && t->enabled && !t->text.empty()) {
      keep.push_back({box, kWords});
    } else if (const auto* img = o.Get<host::Image>();
               img && img->enabled && img->color.a > 0.05f && (box.x1 - box.x0) * (box.y1 - box.y0) < screen_area / 8) {
      keep.push_back({box, kPicture});
    }
  }
  return keep;
}

float Cost(const std::vector<Keep>& keep, const Box& band) {
  float cost = 0;
  for (const Keep& k : keep) cost += Overlap(k.box, band) * k.weight;
  return cost;
}

// Which big panels are up: it changes when a screen or a panel opens or closes, not when
// small things come and go (a score popup, a bullet).
uint64_t Layout(const host::World& world, const host::Object* banner) {
  uint64_t h = 1469598103934665603ull;
  for (const host::Object* o : world.DrawOrder()) {
    if (o->destroyed() || !o->ActiveInHierarchy() || o == banner || o->parent() == banner) continue;
    if (std::abs(o->size.x * o->size.y) < host::kScreenWidth * host::kScreenHeight / 4) continue;
    h = (h ^ o->id()) * 1099511628211ull;
  }
  return h;
}

Box BandAt(float centre_y, float height) { return {0, centre_y - height / 2, host::kScreenWidth, centre_y + height / 2}; }

}  // namespace

float SaveBannerPlace(const host::World& world, const host::Object* banner, float height, float current) {
  const std::vector<Keep> keep = ThingsToKeep(world, banner);
  // Where it stands stays while it hides no control: the banner does not chase every moving thing.
  const auto hides_control = [&](const Box& band) {
    return std::any_of(keep.begin(), keep.end(),
                       [&](const Keep& k) { return k.weight >= kControl && Overlap(k.box, band) > 0; });
  };
  if (current > 0 && !hides_control(BandAt(current, height))) return current;
  float best = host::kScreenHeight - height / 2;
  float best_cost = Cost(keep, BandAt(best, height));
  for (float y = best; y >= height / 2 && best_cost > 0; y -= 2) {
    const float c = Cost(keep, BandAt(y, height));
    if (c < best_cost) {
      best = y;
      best_cost = c;
    }
  }
  return best;
}

std::string SaveBannerText(Fault fault, const std::string& reason, int language_mode) {
  const bool english = language_mode != 0;
  switch (fault) {
    case Fault::kNone: return {};
    case Fault::kDiskFull:
      return english ? "Progress is not being saved: the disk is full.\nFree some space to keep your credit."
                     : "進度沒有儲存：磁碟已滿。\n請清出一些空間以保住您的分數。";
    case Fault::kReadOnly:
      return english ? "Progress is not being saved:\nthe data folder has become read-only."
                     : "進度沒有儲存：\n資料夾已變成唯讀。";
    case Fault::kFileGone:
      return english ? "Progress is not being saved:\nthe save file was deleted or replaced."
                     : "進度沒有儲存：\n存檔已被刪除或取代。";
    case Fault::kOther: break;
  }
  return english ? fmt::format("Progress is not being saved:\n{}.", reason) : fmt::format("進度沒有儲存：\n{}。", reason);
}

void SaveWatch::Step(host::World& world, double) {
  host::Prefs& prefs = world.env().prefs;
  const double now = world.env().clock.Now();
  if (prefs.Failing() == Fault::kNone) {
    if (failing_) HideBanner(world);
    failing_ = false;
    return;
  }
  if (!failing_) last_try_ = now;  // the failed save just happened
  failing_ = true;
  if (now - last_try_ >= kRetrySeconds - 1e-9) {
    last_try_ = now;
    if (prefs.Save()) {
      HideBanner(world);
      failing_ = false;
      return;
    }
  }
  ShowBanner(world, SaveBannerText(prefs.Failing(), prefs.FailureReason(), GsData::LanguageMode));
}

void SaveWatch::ShowBanner(host::World& world, const std::string& text) {
  if (!banner_) {
    host::Object& root = world.CreateObject("SaveBanner");
    root.layer = kBannerLayer;
    root.position = {host::kScreenWidth / 2, 0, 0};  // placed below, clear of every control
    root.size = {host::kScreenWidth, kBannerHeight};
    auto& plate = root.Add<host::Image>();
    plate.color = {0.55f, 0.05f, 0.05f, 0.92f};
    plate.raycast_target = true;  // what it hides takes no touch through it
    host::Object& line = world.CreateObject("Txt_SaveBanner", &root);
    line.size = {host::kScreenWidth - 16, kBannerHeight - 2};
    host::Text& t = line.Add<host::Text>();
    t.font_size = 14;
    t.fit = true;  // a long reason shrinks rather than runs off the strip
    t.bold = true;
    t.color = {1, 1, 1, 1};
    banner_ = &root;
  }
  if (auto* t = banner_->Find("Txt_SaveBanner")->Get<host::Text>(); t->text != text) t->text = text;
  // Placed afresh when a screen or a panel opens or closes, else only when a control comes under it.
  const uint64_t layout = Layout(world, banner_.get());
  const float current = layout == layout_ ? banner_->position.y : 0;
  layout_ = layout;
  banner_->position.y = SaveBannerPlace(world, banner_.get(), kBannerHeight, current);
}

void SaveWatch::HideBanner(host::World& world) {
  if (banner_) world.Destroy(banner_.get());
  banner_.reset();
}

}  // namespace zedi
