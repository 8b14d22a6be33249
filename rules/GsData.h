#pragma once
// Global settings shared by every screen.

#include <cstdint>

struct GsData {
  static inline int32_t MyCoins = 10000;    // the lobby's copy of the credit
  static inline int32_t LanguageMode = 0;   // 0: traditional Chinese texts, 1: English texts
  static inline bool IsSoundOff = false;    // the table's sound switch

  static void Reset() {
    MyCoins = 10000;
    LanguageMode = 0;
    IsSoundOff = false;
  }
};
