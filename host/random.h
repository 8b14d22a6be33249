#pragma once
// The game's random sources: the machine's, and a stream of its own for decorations, so
// how long a swimmer takes never moves the machine's draws. Seeded in the game, scripted in tests.

#include <cstdint>
#include <deque>
#include <random>
#include <string>

namespace host {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Range(int min, int max) = 0;          // uniform in [min, max); min when max <= min
  virtual float RangeF(float min, float max) = 0;   // uniform in [min, max]
};

// xoshiro128** seeded through splitmix64: fast, small, and the same stream on every machine.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed = 1);
  int Range(int min, int max) override;
  float RangeF(float min, float max) override;
  uint32_t Next();  // raw 32-bit draw

 private:
  uint32_t s_[4];
};

// Hands out queued values in order; when the queue is empty it falls back to a seeded stream.
// A queued value outside the asked range is a test bug: it is clamped and counted.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(uint64_t fallback_seed = 7) : fallback_(fallback_seed) {}
  void Push(int value) { ints_.push_back(value); }
  void Push(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
  void PushF(float value) { floats_.push_back(value); }
  void Clear() { ints_.clear(); floats_.clear(); }
  void Reseed(uint64_t seed) { fallback_ = SeededRandom(seed); }  // the fallback stream starts again
  size_t Pending() const { return ints_.size(); }
  int Misfits() const { return misfits_; }  // queued values that did not fit their range
  int Range(int min, int max) override;
  float RangeF(float min, float max) override;

 private:
  std::deque<int> ints_;
  std::deque<float> floats_;
  SeededRandom fallback_;
  int misfits_ = 0;
};

}  // namespace host
