/*
 * Expands a 64-bit seed into four state words and scales raw draws into ranges. The scripted
 * source serves queued values first, using its own seeded stream when the matching queue is empty.
 */
#include "host/random.h"

#include <algorithm>

namespace host {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

SeededRandom::SeededRandom(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix gives distinct outputs for distinct states, so the two values cannot both be zero; an
  // all-zero state would make Next return zero forever.
  for (int i = 0; i < 4; i += 2) {
    const uint64_t v = SplitMix(x);
    s_[i] = static_cast<uint32_t>(v);
    s_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

uint32_t SeededRandom::Next() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int SeededRandom::Range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-shift: unbiased enough for spans this small, and branch-free.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // With min 10 and max 16, a draw of 0x80000000 gives a high half of 3, so 13.
  const uint64_t m = static_cast<uint64_t>(Next()) * span;
  return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float SeededRandom::RangeF(float min, float max) {
  // A float holds 24 bits exactly, so u stays below 1.
  const float u = static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
  return min + (max - min) * u;
}

int ScriptedRandom::Range(int min, int max) {
  if (ints_.empty()) return fallback_.Range(min, max);
  int v = ints_.front();
  ints_.pop_front();
  // An empty range leaves hi at min, keeping clamp's bounds ordered; the queued value is still
  // consumed.
  const int hi = max > min ? max - 1 : min;
  if (v < min || v > hi) {
    ++misfits_;
    v = std::clamp(v, min, hi);
  }
  return v;
}

float ScriptedRandom::RangeF(float min, float max) {
  if (floats_.empty()) return fallback_.RangeF(min, max);
  const float v = floats_.front();
  floats_.pop_front();
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

}  // namespace host
