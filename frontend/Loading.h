#pragma once
// The first screen: makes sure a credit exists, fixes the screen mode and the language,
// blinks its loading text, gives the ad networks a few seconds to offer an interstitial,
// shows one if there is one, then opens the lobby.

#include <cstdint>
#include <string>

#include "host/object.h"

namespace host {
class Text;
}

class Loading : public host::Component {
 public:
  static constexpr int32_t kFirstAdStep = 6;   // no ad before this blink step
  static constexpr int32_t kNoAdStep = 16;     // nothing ready by then: the lobby without an ad
  static constexpr int32_t kAdLimitStep = 21;  // an ad that never ends is left at this step

  host::Text* Txt_Load = nullptr;  // the loading text that blinks
  int32_t Tcnt = 0;                // blink steps since the first frame
  double NowTimers = 0;            // clock time of the last blink step
  bool Isshow = true;              // the loading text is shown (the layout starts with it on)
  std::string Pa = "ad_01";        // the ad step: "ad_01", "ad_02", "ad_03"

  void LoadGame();  // opens the lobby and destroys this screen

 protected:
  void OnStart() override;  // credit, screen, language, timers
  void Tick() override;     // blink, then the ad step

 private:
  void Ad_01();  // waiting for an ad to be ready
  void Ad_02();  // an ad was asked for: waiting for its end
  void Blink();
};
