#pragma once
// The machine fields a spin's draw and payout write, saved and put back around code that
// runs the rules beside a game in progress (the odds walk, the pay table).

#include <array>
#include <cstdint>

#include "rules/ZeDiData02.h"

struct SpinFields {
  int32_t compare_lv, once_more, light, rate1, rate2, win, start_ok, counter, credit;
  std::array<int32_t, 5> light5;
  bool train;

  static SpinFields Save() {  // the live values
    using Z = ZeDiData02;
    return {Z::Compare_Lv, Z::R_OnceMore, Z::R_LightNum, Z::R_Rate1, Z::R_Rate2,
            Z::R_WinScore, Z::R_Start_Ok, Z::TrainLight_Cnt, Z::Ma_Credit, Z::R_LightNum5, Z::IsTrainLight};
  }
  void Restore() const {  // puts them back
    using Z = ZeDiData02;
    Z::Compare_Lv = compare_lv;
    Z::R_OnceMore = once_more;
    Z::R_LightNum = light;
    Z::R_Rate1 = rate1;
    Z::R_Rate2 = rate2;
    Z::R_WinScore = win;
    Z::R_Start_Ok = start_ok;
    Z::TrainLight_Cnt = counter;
    Z::Ma_Credit = credit;
    Z::R_LightNum5 = light5;
    Z::IsTrainLight = train;
  }
};
