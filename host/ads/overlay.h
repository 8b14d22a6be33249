#pragma once
// The full-screen picture of an offline ad: a dimmed panel above the game (its own root on
// a high layer, blocking every touch beneath) with the caption "Advertisement", a countdown
// and the viewer's controls: BTN_AdClose, BTN_AdSkip, and BTN_AdVisit (the ad's link).

#include <string>
#include <string_view>

#include "host/app.h"
#include "host/object.h"

namespace host {

class World;
class Text;

inline constexpr int kAdOverlayLayer = 1000;
// The controls' plate, painted by the game's art under this path; without it they are drawn flat.
inline constexpr const char* kAdButtonSprite = "Sprite/Ads/Button";

enum class AdFormat { kInterstitial, kRewarded, kRewardedInterstitial };

// The words on an ad's picture, in the device's language as a phone's ad SDK shows them.
struct AdWords {
  std::string_view caption, visit, skip, banner;
  std::string_view network_a, network_b;
  std::string_view interstitial, rewarded, rewarded_interstitial;
};
const AdWords& AdWordsIn(Language language);
std::string AdTitle(Language language, char network, AdFormat format);  // "Network A · Interstitial"

struct AdOverlayOptions {
  std::string title;          // e.g. "Network A · Rewarded video"
  Language language = Language::kEnglish;  // of the caption and the controls
  double length = 5;          // seconds the video plays
  double close_after = 0;     // BTN_AdClose appears then (>= length: at the end)
  double skip_after = -1;     // BTN_AdSkip appears then, until the end; < 0: never
};

class AdOverlay {
 public:
  enum class End { kNone, kClosed, kSkipped };
  AdOverlay(World& world, AdOverlayOptions options);  // on screen at once
  ~AdOverlay();  // leaves the objects to Remove(), so it never touches a world torn down first

  void Step(double dt);                           // the video plays on; controls appear on time
  bool Watched() const { return played_ >= options_.length - 1e-9; }  // played to the end
  End end() const { return end_; }                // what the viewer chose, once they chose
  bool TakeClick();                               // the viewer followed the link since last asked
  void Remove();                                  // takes the picture off the screen

 private:
  void Refresh();
  AdOverlayOptions options_;
  World& world_;
  ObjRef root_, close_, skip_, countdown_;
  double played_ = 0;
  End end_ = End::kNone;
  bool clicked_ = false;
};

}  // namespace host
