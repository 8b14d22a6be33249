#pragma once
// A card's record: a plain value of nine fields in this order. Nothing in the game reads
// or writes it yet; it is kept for records that carry cards.

#include <cstdint>

struct CARDINFO {
  int32_t cSw = 0;
  int32_t cSlt = 0;
  int32_t cPx = 0;
  int32_t cPy = 0;
  int32_t Num = 0;
  int32_t cSee = 0;
  int32_t cType = 0;
  int32_t cValue = 0;
  float ccValue = 0;
};
