#pragma once
// Watches the preferences store during play. While saves fail it shows a banner across the
// top of every screen saying so and why, and tries the pending save again every second;
// the banner goes once a save succeeds. The table refuses to spin while the banner is up.

#include <string>

#include "host/prefs.h"
#include "host/world.h"

namespace zedi {

// The banner's text for a fault in the game's language (0 Chinese, 1 English); "" for kNone.
std::string SaveBannerText(host::Prefs::SaveFault fault, const std::string& reason, int language_mode);

class SaveWatch : public host::FrameSystem {
 public:
  static constexpr double kRetrySeconds = 1.0;
  void Step(host::World& world, double dt) override;

 private:
  void ShowBanner(host::World& world, const std::string& text);
  void HideBanner(host::World& world);

  host::ObjRef banner_;
  double last_try_ = 0;
  bool failing_ = false;
};

}  // namespace zedi
