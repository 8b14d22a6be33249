#pragma once
// The time popup of a clock kill: keeps its picture and flies to the time counter.

#include "bonus/AmountPopup.h"

class Ani_Clock : public AmountPopup {
 public:
  static constexpr host::Vec3 kTarget{402, 822, -55};

 protected:
  host::Vec3 FlightTarget() const override { return kTarget; }
  bool ChangesPictures() const override { return false; }
};
