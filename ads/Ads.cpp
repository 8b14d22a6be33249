/*
 * Publishes the controller it attaches, and on destruction withdraws only its own.
 */
#include "ads/Ads.h"

#include "ads/VideoADS_401.h"

void Ads::OnStart() { MyVideoADS = &object().Add<VideoADS_401>(); }

void Ads::OnDestroy() {
  if (MyVideoADS && &MyVideoADS->object() == &object()) MyVideoADS = nullptr;
}
