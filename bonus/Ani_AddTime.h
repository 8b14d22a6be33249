#pragma once
// A clock target of the bonus round: keeps its template picture; its kill adds Hit_Score
// seconds to the round's time and releases a time popup.

#include "bonus/SwimmingTarget.h"

class Ani_AddTime : public SwimmingTarget {
 protected:
  bool ShowsFishPictures() const override { return false; }
  void PayKill() override;
  const char* PopupPath() const override;
  void SetPopupAmount(host::Object& popup) override;
};
