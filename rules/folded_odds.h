#pragma once
// The machine's exact odds by the structure of its draws, still taken from the real
// GetSoloGameResult and GetWinScore.
//
// The full walk (SpinWalk) runs the rules once for every sequence of draws, 33.8 million of
// them, yet most sequences are alike: a draw's values fall into a few classes that the rules
// treat the same way (the first draw's 300 values into a few bands, a lamp scan's 24 start
// lamps into the lamps it can stop on, a multiplier draw into one class when the stop lamp
// does not use it, the counter's re-arm draw into one class that keeps how many of its values
// re-arm to each count). This walk runs the rules to sort each draw's values into classes,
// then follows one value of each class, weighted by the class's size, so each distinct prefix
// of draws is walked once.
//
// Two values of a draw share a class when the rules, run on from each, ask for the same later
// draws and give the same outcome, both with every later draw at its lowest value and with
// every later draw at its highest. That is a probe, not a proof: the full walk stays as the
// cross-check (zedi-math --full-walk), and the tests hold the two to the same fractions.
//
// The win is linear in the bets, so each outcome is tallied as the pay of one point on each
// slot, and as the set of slots that pay (for the hit rate); any stake's figures are then a
// dot product (ForBets), and the long run of the counter, which no stake changes, is solved
// once. Every outcome is checked against that linearity and against the chain's model of
// the counter; a failed check throws OddsCheckFailed.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/spin_odds.h"

namespace zedi::math {

// One spin from a given counter state, for one point on each slot.
class UnitSpinOdds {
 public:
  static constexpr int kPayMasks = 1 << ZeDiData02::kSlots;

  // Integer weights of the outcomes that share one denominator.
  struct Tally {
    uint64_t denominator = 0;
    std::array<uint64_t, ZeDiData02::kLamps> stop{};
    uint64_t train = 0, bonus = 0, kept = 0, down = 0, total = 0;
    std::array<uint64_t, kCounterValues> rearmed{};
    std::array<int64_t, ZeDiData02::kSlots> slot_win{};  // weighted pay of one point on the slot
    std::array<uint64_t, kPayMasks> paying{};            // by the set of slots that pay
  };

  SpinOdds ForBets(const Bets& bets) const;  // throws OddsCheckFailed on an overflow

  std::vector<Tally> tallies;
  uint64_t classes = 0;  // distinct prefixes followed to the end of a spin
  uint64_t runs = 0;     // runs of the rules, probes included
};

// Both counter states and their long run, for any stake.
struct UnitMachineOdds {
  UnitSpinOdds running, run_out;
  long double run_out_share = 0;  // of the solved chain; no stake changes it
  double residual = 0;
  MachineOdds ForBets(const Bets& bets) const;  // stake > 0
};

// Walks one spin by structure with the counter at `counter`. Leaves the live machine's spin
// fields and credit as it found them. Throws OddsCheckFailed when a check fails.
UnitSpinOdds FoldedSpin(int32_t counter);
// Both counter states and the long run.
UnitMachineOdds FoldedMachine();

}  // namespace zedi::math
