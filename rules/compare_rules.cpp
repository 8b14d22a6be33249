#include <algorithm>
#include <cstdint>
#include <limits>

#include "host/random.h"
#include "rules/ZeDiData02.h"

void ZeDiData02::GetSoloCompare(host::RandomSource& random, int32_t bigSmall) {
  MyCompare = bigSmall;
  const bool big = bigSmall == 1;
  int64_t stake = AllWinScore;
  // The level is capped at 10 by the table; clamp so a stray value cannot index past the odds.
  const int32_t level = std::clamp<int32_t>(Compare_Lv, 0, static_cast<int32_t>(kCompareOdds.size()) - 1);
  const int32_t odds = kCompareOdds[level];

  const int32_t r = random.Range(0, 100);
  if (r < odds) {
    R_Compare = bigSmall;
    Compare_Num = big ? random.Range(5, 10) : random.Range(0, 5);
  } else {
    stake = -stake;
    R_Compare = big ? 2 : 1;
    Compare_Num = big ? random.Range(0, 5) : random.Range(5, 10);
  }
  Run_Compare2 = R_Compare + 3;
  Run_Compare1 = 12;

  if (stake < 1) {
    AllWinScore = 0;
  } else {
    // A long enough streak would pass the 32-bit meter; it stops at the largest value instead.
    AllWinScore = static_cast<int32_t>(
        std::min<int64_t>(AllWinScore + stake, std::numeric_limits<int32_t>::max()));
  }
  Proc_Compare(static_cast<int32_t>(std::clamp<int64_t>(stake, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max())));
  MyCompare_sw = 1;
}

void ZeDiData02::Proc_Compare(int32_t IsWin) {
  const bool won = IsWin >= 1;
  const bool called_big = MyCompare == 1;
  // The side that came up is Big exactly when won == called_big; code 1 means it differs
  // from the light lit at the start, so an odd number (5) of slow toggles lands on it.
  const bool came_up_big = won == called_big;
  const int32_t code = came_up_big != Start_Compare_sw ? 1 : 2;
  R_Compare = code;
  Run_Compare2 = code + 4;
}
