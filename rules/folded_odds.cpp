#include "rules/folded_odds.h"

#include <algorithm>

#include "host/random.h"
#include "rules/spin_fields.h"

namespace zedi::math {
namespace {

using Z = ZeDiData02;

[[noreturn]] void Fail(const char* why) { throw OddsCheckFailed(why); }

uint64_t Times(uint64_t a, uint64_t b) {
  uint64_t r;
  if (__builtin_mul_overflow(a, b, &r)) Fail("a weight overflowed");
  return r;
}

struct Span {
  int min, span;
  bool operator==(const Span&) const = default;
};

// Answers a spin's draws: the forced prefix first, then every later draw at its lowest or at
// its highest value. Records the range of every draw asked.
class ProbeSource final : public host::RandomSource {
 public:
  ProbeSource(const std::vector<int>& forced, const std::vector<Span>& expected, bool highest)
      : forced_(forced), expected_(expected), highest_(highest) {}

  int Range(int min, int max) override {
    if (max <= min) return min;  // the host answers min without drawing
    const Span s{min, max - min};
    const size_t at = asked.size();
    asked.push_back(s);
    if (at < forced_.size()) {
      if (!(s == expected_[at])) Fail("the draw code is not a fixed function of its draws");
      return forced_[at];
    }
    return highest_ ? max - 1 : min;
  }
  float RangeF(float, float) override { Fail("the spin drew a float, which cannot be walked"); }

  std::vector<Span> asked;

 private:
  const std::vector<int>& forced_;
  const std::vector<Span>& expected_;
  bool highest_;
};

// What a spin leaves that the figures read, for one point on each slot.
struct Outcome {
  int32_t lamp = 0, once_more = 0, counter = 0;
  bool train = false;
  std::array<int32_t, 5> lamps5{};
  std::array<int32_t, Z::kSlots> pay{};
  bool operator==(const Outcome&) const = default;
};

// A value's class: the later draws it asks and what it leaves, at both ends of them.
struct Signature {
  std::vector<Span> later_low, later_high;
  Outcome low, high;
  bool operator==(const Signature&) const = default;
};

class Folder {
 public:
  explicit Folder(int32_t counter) : counter_(counter) {}

  UnitSpinOdds Walk() {
    std::vector<int> prefix;
    std::vector<Span> spans;
    Node(prefix, spans, 1, 1, Rearm{});
    return std::move(odds_);
  }

 private:
  Outcome Run(const std::vector<int>& prefix, const std::vector<Span>& spans, bool highest,
              std::vector<Span>* asked) {
    ++odds_.runs;
    ProbeSource source(prefix, spans, highest);
    Z::TrainLight_Cnt = counter_;
    Z::R_OnceMore = 0;
    Z::Ma_Credit = 1;  // the live credit must not refuse the walk's spin
    if (!Z::GetSoloGameResult(source, 1)) Fail("a spin was refused");
    if (source.asked.size() < prefix.size()) Fail("the draw code is not a fixed function of its draws");
    const int32_t lamp = Z::R_LightNum;
    const bool train = Z::IsTrainLight;
    const int32_t counter = Z::TrainLight_Cnt;
    const auto lamps5 = Z::R_LightNum5;
    Outcome o{.lamp = lamp, .counter = counter, .train = train, .lamps5 = lamps5};
    Bets unit{};
    for (int s = 0; s < Z::kSlots; ++s) {
      unit.fill(0);
      unit[s] = 1;
      Z::R_WinScore = 0;
      o.once_more = Z::GetWinScore(unit);
      o.pay[s] = Z::R_WinScore;
      if (o.pay[s] < 0) Fail("a slot paid less than nothing");
    }
    // The dot product stands for every stake only while the win is linear in the bets.
    Bets mixed{};
    int64_t expected = 0;
    for (int s = 0; s < Z::kSlots; ++s) {
      mixed[s] = 3 + 7 * s;
      expected += int64_t{mixed[s]} * o.pay[s];
    }
    Z::R_WinScore = 0;
    Z::GetWinScore(mixed);
    if (Z::R_WinScore != expected) Fail("the win is not linear in the bets");
    if (Z::IsTrainLight != train || Z::R_LightNum != lamp || Z::TrainLight_Cnt != counter)
      Fail("the payout changed the draw");
    if (lamp < 0 || lamp >= Z::kLamps) Fail("a spin stopped outside the ring");
    if (asked) *asked = std::move(source.asked);
    return o;
  }

  Signature Sign(const std::vector<int>& prefix, const std::vector<Span>& spans) {
    Signature sig;
    std::vector<Span> asked;
    sig.low = Run(prefix, spans, false, &asked);
    sig.later_low.assign(asked.begin() + static_cast<std::ptrdiff_t>(prefix.size()), asked.end());
    sig.high = Run(prefix, spans, true, &asked);
    sig.later_high.assign(asked.begin() + static_cast<std::ptrdiff_t>(prefix.size()), asked.end());
    return sig;
  }

  // A draw folded as the counter's re-arm value: its class's values, counted by the value each
  // re-arms the counter to.
  struct Rearm {
    const std::array<uint64_t, kCounterValues>* counts = nullptr;
    uint64_t size = 0;    // values in the class
    int32_t counter = 0;  // what the class's followed value re-arms it to
  };
  static constexpr int32_t kFoldedCounter = -1;

  // Follows the prefix to its next draw, sorts that draw's values into classes and follows one
  // value of each; a prefix that draws nothing more is an outcome, tallied with its weight.
  // Values that differ only in what a train re-arms the counter to (at both ends of the later
  // draws) share a class, which keeps the count of each re-arm value: one fold a path.
  void Node(std::vector<int>& prefix, std::vector<Span>& spans, uint64_t weight, uint64_t denominator,
            const Rearm& rearm) {
    std::vector<Span> asked;
    const Outcome first = Run(prefix, spans, false, &asked);
    if (asked.size() == prefix.size()) {
      Record(first, weight, denominator, rearm);
      return;
    }
    const Span next = asked[prefix.size()];
    struct Class {
      Signature sig;
      int value;
      uint64_t size;
      int32_t counter;  // the followed value's re-arm value, when folded
      std::array<uint64_t, kCounterValues> counts;
    };
    std::vector<Class> classes;
    spans.push_back(next);
    prefix.push_back(0);
    for (int v = next.min; v < next.min + next.span; ++v) {
      prefix.back() = v;
      Signature sig = Sign(prefix, spans);
      int32_t rearmed = kFoldedCounter;
      if (!rearm.counts && sig.low.train && sig.high.train && sig.low.counter == sig.high.counter &&
          sig.low.counter >= 0 && sig.low.counter < kCounterValues) {
        rearmed = sig.low.counter;
        sig.low.counter = sig.high.counter = kFoldedCounter;
      }
      auto same = std::find_if(classes.begin(), classes.end(), [&](const Class& c) { return c.sig == sig; });
      if (same == classes.end()) {
        classes.push_back({std::move(sig), v, 0, rearmed, {}});
        same = classes.end() - 1;
      }
      ++same->size;
      if (rearmed != kFoldedCounter) ++same->counts[rearmed];
    }
    const uint64_t below = Times(denominator, static_cast<uint64_t>(next.span));
    for (const Class& c : classes) {
      prefix.back() = c.value;
      const bool folds = c.sig.low.train && c.sig.low.counter == kFoldedCounter;
      Node(prefix, spans, Times(weight, c.size), below, folds ? Rearm{&c.counts, c.size, c.counter} : rearm);
    }
    prefix.pop_back();
    spans.pop_back();
  }

  UnitSpinOdds::Tally& TallyFor(uint64_t denominator) {
    for (UnitSpinOdds::Tally& t : odds_.tallies)
      if (t.denominator == denominator) return t;
    odds_.tallies.push_back(UnitSpinOdds::Tally{.denominator = denominator});
    return odds_.tallies.back();
  }

  void Record(const Outcome& o, uint64_t w, uint64_t denominator, const Rearm& rearm) {
    ++odds_.classes;
    UnitSpinOdds::Tally& t = TallyFor(denominator);
    t.total += w;
    t.stop[o.lamp] += w;
    if (o.train) t.train += w;
    if (o.once_more > 0) t.bonus += w;
    if (rearm.counts) {
      // w is the class's size times the weights of the draws after it.
      if (!o.train || o.counter != rearm.counter) Fail("the re-armed counter follows more than one draw");
      for (int v = 0; v < kCounterValues; ++v)
        if ((*rearm.counts)[v]) t.rearmed[v] += Times(w / rearm.size, (*rearm.counts)[v]);
    } else if (o.train) {
      if (o.counter < 0 || o.counter >= kCounterValues)
        Fail("a train re-armed the counter outside the expected values");
      t.rearmed[o.counter] += w;
    } else if (o.counter == counter_) {
      t.kept += w;
    } else if (o.counter == counter_ - 1) {
      t.down += w;
    } else {
      Fail("the counter moved in a way the chain does not model");
    }
    unsigned mask = 0;
    for (int s = 0; s < Z::kSlots; ++s) {
      t.slot_win[s] += static_cast<int64_t>(Times(w, static_cast<uint64_t>(o.pay[s])));
      if (o.pay[s] > 0) mask |= 1u << s;
    }
    t.paying[mask] += w;
  }

  int32_t counter_;
  UnitSpinOdds odds_;
};

Rational Share(uint64_t count, uint64_t denominator) {
  return Rational(static_cast<Rational::Int>(count), static_cast<Rational::Int>(denominator));
}

}  // namespace

SpinOdds UnitSpinOdds::ForBets(const Bets& bets) const {
  unsigned staked = 0;
  for (int s = 0; s < ZeDiData02::kSlots; ++s) {
    if (bets[s] < 0) Fail("a negative bet");
    if (bets[s] > 0) staked |= 1u << s;
  }
  SpinOdds o;
  o.paths = classes;
  for (const Tally& t : tallies) {
    const uint64_t d = t.denominator;
    for (int lamp = 0; lamp < ZeDiData02::kLamps; ++lamp) o.stop[lamp] += Share(t.stop[lamp], d);
    o.train += Share(t.train, d);
    o.bonus += Share(t.bonus, d);
    o.counter_kept += Share(t.kept, d);
    o.counter_down += Share(t.down, d);
    for (int v = 0; v < kCounterValues; ++v)
      if (t.rearmed[v]) o.rearmed[v] += Share(t.rearmed[v], d);
    Rational::Int win = 0;
    for (int s = 0; s < ZeDiData02::kSlots; ++s) win += static_cast<Rational::Int>(bets[s]) * t.slot_win[s];
    o.mean_win += Rational(win, static_cast<Rational::Int>(d));
    uint64_t hit = 0;
    for (unsigned mask = 1; mask < kPayMasks; ++mask)
      if (mask & staked) hit += t.paying[mask];
    o.hit += Share(hit, d);
  }
  return o;
}

MachineOdds UnitMachineOdds::ForBets(const Bets& bets) const {
  MachineOdds m;
  m.bets = bets;
  for (int32_t b : bets) m.stake += b;
  m.running = running.ForBets(bets);
  m.run_out = run_out.ForBets(bets);
  m.steady = MixSteadyState(m.running, m.run_out, run_out_share, residual);
  m.by_structure = true;
  m.runs = running.runs + run_out.runs;
  return m;
}

UnitSpinOdds FoldedSpin(int32_t counter) {
  const SpinFields live = SpinFields::Save();
  try {
    UnitSpinOdds odds = Folder(counter).Walk();
    live.Restore();
    return odds;
  } catch (...) {
    live.Restore();
    throw;
  }
}

UnitMachineOdds FoldedMachine() {
  UnitMachineOdds m;
  m.running = FoldedSpin(kRunningCounter);
  m.run_out = FoldedSpin(0);
  // The counter's transitions do not depend on the stake; any stake serves to solve them.
  const Bets one = {1, 0, 0, 0, 0, 0, 0, 0};
  const CounterChain chain = SolveCounterChain(m.running.ForBets(one), m.run_out.ForBets(one));
  m.run_out_share = chain.run_out_share;
  m.residual = chain.residual;
  return m;
}

}  // namespace zedi::math
