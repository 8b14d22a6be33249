#pragma once
// What each symbol pays per point staked on its slot, read off the payout code itself.

#include <cstdint>
#include <vector>

struct SymbolPay {
  int32_t symbol = 0;                  // 1 to 8
  int32_t lamps = 0;                   // lamps of the ring carrying it
  std::vector<int32_t> multipliers;    // the distinct pays per point, lowest first
};

// Symbols 1 to 8 in order, each with the pays GetWinScore gives over every multiplier
// choice. Leaves the live spin fields as they were.
std::vector<SymbolPay> SymbolPays();
