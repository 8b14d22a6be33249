#pragma once
// A fish target of the bonus round: shows the pictures of its kind; its kill adds
// Hit_Score points to the round's score and releases a score popup.

#include "bonus/SwimmingTarget.h"

class H_Fish : public SwimmingTarget {
 protected:
  bool ShowsFishPictures() const override { return true; }
  void PayKill() override;
  const char* PopupPath() const override;
  void SetPopupAmount(host::Object& popup) override;

 private:
  static constexpr int32_t kBigCatch = 60;  // points from which a catch sounds big
};
