#pragma once
// The fixed logic step: the game's rules count frames of 1/60 s, so the loop turns the real
// time between drawn frames into whole logic steps and keeps the remainder for the next
// frame. A fast display runs zero or one step per drawn frame, a slow one several; a stall
// counts for at most kMaxFrame seconds, so the game never races to catch up.

namespace host {

class FixedStep {
 public:
  static constexpr double kMaxFrame = 0.25;  // seconds of one drawn frame that still count

  explicit FixedStep(double steps_per_second = 60) : step_(1.0 / steps_per_second) {}

  // Adds the real seconds since the last drawn frame; returns the steps due now.
  int Add(double elapsed);
  double Step() const { return step_; }             // seconds of game time per step
  double Remainder() const { return carried_; }     // real time not yet stepped, [0, Step())
  double Dropped() const { return dropped_; }       // seconds thrown away by stalls, in all

 private:
  double step_;
  double carried_ = 0;
  double dropped_ = 0;
};

}  // namespace host
