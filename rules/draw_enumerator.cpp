/*
 * Replays a stored path of draws and extends it when the code asks for more. Range() moves the
 * cursor depth_ and multiplies up the weight; NextPath() rewinds both, so it must be called
 * between runs.
 */
#include "rules/draw_enumerator.h"

namespace zedi::math {

void DrawEnumerator::SplitFirstDraw(int stride, int offset) {
  stride_ = stride > 0 ? stride : 1;
  offset_ = offset >= 0 ? offset : 0;
}

int DrawEnumerator::Limit(size_t index) const {
  return path_[index].min + path_[index].span;
}

int DrawEnumerator::Range(int min, int max) {
  if (max <= min) return min;  // the host answers min without drawing
  const int span = max - min;
  const size_t at = static_cast<size_t>(depth_++);
  if (at < path_.size()) {
    const Draw& d = path_[at];
    if (d.min != min || d.span != span) failed_ = true;
    denominator_ *= static_cast<uint64_t>(d.span);
    return d.value;
  }
  int first = min;
  if (at == 0) {
    first = min + offset_;
    // With offset 3 and a span of 3 no value is left; the lowest is answered so the run can
    // finish, and NextPath() then ends the walk.
    if (offset_ >= span) {
      empty_ = true;
      first = min;
    }
  }
  path_.push_back({min, span, first});
  denominator_ *= static_cast<uint64_t>(span);
  return first;
}

double DrawEnumerator::FirstDrawProgress() const {
  if (path_.empty()) return 0;
  return static_cast<double>(path_[0].value - path_[0].min) / path_[0].span;
}

float DrawEnumerator::RangeF(float min, float /*max*/) {
  failed_ = true;
  return min;
}

bool DrawEnumerator::NextPath() {
  if (empty_ || failed_) return false;
  path_.resize(static_cast<size_t>(depth_));  // draws past this run's end are not part of it
  while (!path_.empty()) {
    Draw& last = path_.back();
    // Only the first draw is split: span 10, stride 4, offset 1 gives 1, 5, 9.
    const int step = path_.size() == 1 ? stride_ : 1;
    if (last.value + step < Limit(path_.size() - 1)) {
      last.value += step;
      depth_ = 0;
      denominator_ = 1;
      return true;
    }
    path_.pop_back();
  }
  return false;
}

}  // namespace zedi::math
