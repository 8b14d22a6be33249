#pragma once
// The score popup of a fish kill: animates its pictures and flies to the score counter.

#include "bonus/AmountPopup.h"

class Ani_Coin : public AmountPopup {
 public:
  static constexpr host::Vec3 kTarget{146, 822, -55};

 protected:
  host::Vec3 FlightTarget() const override { return kTarget; }
  bool ChangesPictures() const override { return true; }
};
