#include "app/save_watch.h"

#include <fmt/format.h>

#include "host/ads/overlay.h"
#include "host/env.h"
#include "host/prefs.h"
#include "host/time.h"
#include "host/ui.h"
#include "rules/GsData.h"

namespace zedi {
namespace {

using Fault = host::Prefs::SaveFault;

constexpr float kBannerHeight = 56;
// Above every screen and the ad overlay, so no screen opened later can cover it.
constexpr int kBannerLayer = host::kAdOverlayLayer + 100;

}  // namespace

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
    root.position = {host::kScreenWidth / 2, host::kScreenHeight - kBannerHeight / 2, 0};
    root.size = {host::kScreenWidth, kBannerHeight};
    root.Add<host::Image>().color = {0.55f, 0.05f, 0.05f, 0.92f};  // takes no touch: play goes on beneath
    host::Object& line = world.CreateObject("Txt_SaveBanner", &root);
    line.size = {host::kScreenWidth - 16, kBannerHeight - 8};
    host::Text& t = line.Add<host::Text>();
    t.font_size = 16;
    t.bold = true;
    t.color = {1, 1, 1, 1};
    banner_ = &root;
  }
  if (auto* t = banner_->Find("Txt_SaveBanner")->Get<host::Text>(); t->text != text) t->text = text;
}

void SaveWatch::HideBanner(host::World& world) {
  if (banner_) world.Destroy(banner_.get());
  banner_.reset();
}

}  // namespace zedi
