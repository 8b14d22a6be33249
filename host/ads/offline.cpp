/*
 * Turns a mode name into settings, draws load and show outcomes from a seeded stream, and runs
 * delayed events on the frame loop. An event waits in the queue until a RunDue call finds its time
 * has come.
 */
#include "host/ads/offline.h"

#include <algorithm>

#include "host/time.h"

namespace host {

std::optional<OfflineAdsSettings> AdsSettingsForMode(std::string_view mode, uint64_t seed) {
  OfflineAdsSettings s;
  s.seed = seed;
  if (mode == "fill") return s;
  if (mode == "none") {
    s.fill_rate = 0;
    return s;
  }
  if (mode == "fail") {
    s.fail_rate = 1;
    return s;
  }
  if (mode == "flaky") {
    s.fail_rate = 0.25;
    s.fill_rate = 0.6;
    s.show_fail_rate = 0.2;
    s.load_delay = 1.5;
    return s;
  }
  return std::nullopt;
}

// The draw is scaled by 2^32, so p = 0.25 holds for draws below 1073741824.
bool AdsDice::Chance(double p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return static_cast<double>(random_.Next()) / 4294967296.0 < p;
}

LoadOutcome AdsDice::Load(const OfflineAdsSettings& s) {
  if (Chance(s.fail_rate)) return LoadOutcome::kError;
  return Chance(s.fill_rate) ? LoadOutcome::kFilled : LoadOutcome::kNoFill;
}

bool AdsDice::ShowFails(const OfflineAdsSettings& s) { return Chance(s.show_fail_rate); }

void AdEventQueue::After(double seconds, std::function<void()> event, const void* owner) {
  events_.push_back({clock_.GlobalNow() + std::max(0.0, seconds), next_order_++, owner, std::move(event)});
}

void AdEventQueue::RunDue() {
  const double now = clock_.GlobalNow() + 1e-9;  // a delay of whole frames lands on its frame
  const uint64_t queued_before = next_order_;
  // Due events leave events_ before the first one runs, because a handler that calls After grows
  // events_ and would invalidate a loop over it.
  std::vector<Event> due;
  auto split = std::stable_partition(events_.begin(), events_.end(),
                                     [&](const Event& e) { return !(e.due <= now && e.order < queued_before); });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(events_.end()));
  events_.erase(split, events_.end());
  // Equal times fall back to queueing order, so two events due together run in the order of their
  // After calls.
  std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Event& e : due) e.run();
}

void AdEventQueue::Forget(const void* owner) {
  std::erase_if(events_, [&](const Event& e) { return owner && e.owner == owner; });
}

}  // namespace host
