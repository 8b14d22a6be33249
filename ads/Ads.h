#pragma once
// The controller on the first screen's ad object: at its first frame it attaches the
// network B controller beside itself and publishes it for every screen.

#include <string>

#include "host/object.h"

class VideoADS_401;

class Ads : public host::Component {
 public:
  static inline VideoADS_401* MyVideoADS = nullptr;  // the network B controller; nullptr until attached
  static inline std::string Ads_mode;                // the lobby's reward mode: "" or "Coins"

  static void Reset() {
    MyVideoADS = nullptr;
    Ads_mode.clear();
  }

 protected:
  void OnStart() override;    // attaches VideoADS_401 to this object
  void OnDestroy() override;  // the published controller goes with it
};
