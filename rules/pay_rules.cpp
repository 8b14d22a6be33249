/*
 * Builds the pay table by running GetWinScore with one point on a single slot for each pair of
 * multiplier choices, so that R_WinScore comes out as the pay per point, with the live spin fields
 * saved before and restored after.
 */
#include "rules/pay_rules.h"

#include <algorithm>

#include "rules/ZeDiData02.h"
#include "rules/spin_fields.h"

std::vector<SymbolPay> SymbolPays() {
  using Z = ZeDiData02;
  const SpinFields live = SpinFields::Save();
  std::vector<SymbolPay> pays;
  for (int32_t symbol = 1; symbol <= Z::kSlots; ++symbol) {
    SymbolPay pay;
    pay.symbol = symbol;
    int32_t lamp_of_symbol = -1;
    for (int lamp = 0; lamp < Z::kLamps; ++lamp) {
      if (Z::ZeDi_Type_A[lamp] != symbol) continue;
      ++pay.lamps;
      if (lamp_of_symbol < 0) lamp_of_symbol = lamp;
    }
    if (lamp_of_symbol >= 0) {
      std::array<int32_t, Z::kSlots> one_point{};
      one_point[symbol - 1] = 1;
      for (int32_t r1 = 0; r1 < static_cast<int32_t>(Z::Rate1.size()); ++r1) {
        for (int32_t r2 = 0; r2 < static_cast<int32_t>(Z::Rate2.size()); ++r2) {
          Z::R_LightNum = lamp_of_symbol;
          Z::IsTrainLight = false;
          Z::R_Rate1 = r1;
          Z::R_Rate2 = r2;
          // GetWinScore adds to this field, so a leftover would carry into the next pay.
          Z::R_WinScore = 0;
          Z::R_OnceMore = 0;
          Z::GetWinScore(one_point);
          pay.multipliers.push_back(Z::R_WinScore);
        }
      }
      // Symbols 2 to 7 use just one of the two rates, so the pair loop yields repeats; unique
      // drops only neighbours, hence the sort.
      std::sort(pay.multipliers.begin(), pay.multipliers.end());
      pay.multipliers.erase(std::unique(pay.multipliers.begin(), pay.multipliers.end()), pay.multipliers.end());
    }
    pays.push_back(std::move(pay));
  }
  live.Restore();
  return pays;
}
