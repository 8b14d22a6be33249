#pragma once
// Credit arithmetic: the credit and the win meter are 32-bit and must never wrap.

#include <cstdint>
#include <limits>

namespace rules {

inline constexpr int32_t kCreditMax = std::numeric_limits<int32_t>::max();

// The largest win meter that may still be gambled: doubling it stays within 32 bits.
inline constexpr int32_t kGambleMeterMax = kCreditMax / 2;  // 1073741823

// a + b, held at the 32-bit limits instead of wrapping.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > kCreditMax) return kCreditMax;
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace rules
