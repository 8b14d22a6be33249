#pragma once
// Watches the preferences store during play. While saves fail it shows a banner across every
// screen, where it hides none of its controls, saying so and why, and tries the pending save again every second;
// the banner goes once a save succeeds. The table refuses to spin while the banner is up.

#include <cstdint>
#include <string>

#include "host/prefs.h"
#include "host/world.h"

namespace zedi {

// The banner's text for a fault in the game's language (0 Chinese, 1 English); "" for kNone.
std::string SaveBannerText(host::Prefs::SaveFault fault, const std::string& reason, int language_mode);

// Where the banner's centre goes (reference pixels, y up): the band of that height across the
// screen that hides the least of what is on it, never a control where any band avoids them;
// from the top down, so the top wins a tie. `current` (0: not placed) is kept while it hides
// no control.
inline constexpr float kSaveBannerHeight = 38;  // reference pixels: two lines of its text
float SaveBannerPlace(const host::World& world, const host::Object* banner, float height, float current);

class SaveWatch : public host::FrameSystem {
 public:
  static constexpr double kRetrySeconds = 1.0;
  void Step(host::World& world, double dt) override;

 private:
  void ShowBanner(host::World& world, const std::string& text);
  void HideBanner(host::World& world);

  host::ObjRef banner_;
  uint64_t layout_ = 0;  // the big panels up when it was placed
  double last_try_ = 0;
  bool failing_ = false;
};

}  // namespace zedi
