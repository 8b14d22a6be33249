#pragma once
// A random source that walks every sequence of draws a piece of code can make.
//
// Run the code, then call NextPath() and run it again, until NextPath() returns false.
// Each run answers the draws of one path: the first run takes the lowest value of every
// range, and each NextPath() advances the last draw that has values left (an odometer whose
// digits appear as the code asks for them). A path's weight is 1 / Denominator(), the
// product of the range widths it drew from, so the weights of all paths sum to 1 and any
// figure of the code is the weighted sum over paths. The code must be deterministic given
// its draws and must reset any state it reads before each run.

#include <cstdint>
#include <vector>

#include "host/random.h"

namespace zedi::math {

class DrawEnumerator final : public host::RandomSource {
 public:
  // Only first draws with (value - min) % stride == offset are walked (their weight still
  // counts the whole range), so several enumerators can share one walk among threads.
  void SplitFirstDraw(int stride, int offset);

  int Range(int min, int max) override;          // a draw of the current path
  float RangeF(float min, float max) override;   // cannot be walked: marks the walk Failed()
  bool NextPath();                               // false once every path has been run

  uint64_t Denominator() const { return denominator_; }  // of the path just run
  int Draws() const { return depth_; }                   // draws the path just run made
  double FirstDrawProgress() const;  // share of the first draw's values walked, 0 to 1
  bool Empty() const { return empty_; }   // the split left this enumerator no first draw
  bool Failed() const { return failed_; } // the code asked different ranges on one prefix

 private:
  struct Draw {
    int min, span, value;
  };
  int Limit(size_t index) const;  // one past the last value walked at this position

  std::vector<Draw> path_;
  int depth_ = 0;
  uint64_t denominator_ = 1;
  int stride_ = 1, offset_ = 0;
  bool empty_ = false, failed_ = false;
};

}  // namespace zedi::math
