#pragma once
// What the two offline ad networks share: their settings (fill, delays, failures), the
// `--ads` modes that pick them, the draw of each load's outcome, and a queue that raises
// their events on the frame loop at a given time.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/app.h"
#include "host/random.h"

namespace host {

class Clock;

struct OfflineAdsSettings {
  double init_delay = 0.3;               // seconds from Initialize to its outcome
  double load_delay = 0.8;               // seconds from a load request to its outcome
  double fill_rate = 1.0;                // chance that a load that did not fail fills
  double fail_rate = 0.0;                // chance that a load fails with a network error
  double show_fail_rate = 0.0;           // chance that showing a loaded ad fails
  double video_seconds = 5.0;            // length of a full-screen ad
  double interstitial_close_after = 2.0; // network A's interstitial may be closed from then on
  double skip_after = 2.0;               // network B's videos may be skipped from then on
  uint64_t seed = 1;                     // the networks draw from their own stream
  Language language = Language::kEnglish;  // of the ads' captions and controls: the device's
};

// "fill" (every load fills), "none" (no load fills), "fail" (every load fails with an
// error), "flaky" (a seeded mix of fills, no fills, errors and show failures).
std::optional<OfflineAdsSettings> AdsSettingsForMode(std::string_view mode, uint64_t seed = 1);
inline constexpr const char* kAdsModes[] = {"fill", "none", "fail", "flaky"};

enum class LoadOutcome { kFilled, kNoFill, kError };

// The chance draws of one network, from its own seeded stream.
class AdsDice {
 public:
  explicit AdsDice(uint64_t seed) : random_(seed) {}
  LoadOutcome Load(const OfflineAdsSettings& s);  // error first, then fill
  bool ShowFails(const OfflineAdsSettings& s);

 private:
  bool Chance(double p);  // certain outcomes draw nothing
  SeededRandom random_;
};

// Events due at a time on the world clock. RunDue() raises those whose time has come, in
// order; an event queued while they run waits for the next frame.
class AdEventQueue {
 public:
  explicit AdEventQueue(const Clock& clock) : clock_(clock) {}
  void After(double seconds, std::function<void()> event, const void* owner = nullptr);
  void RunDue();
  void Forget(const void* owner);  // drops the pending events of that owner
  size_t Pending() const { return events_.size(); }

 private:
  struct Event {
    double due;
    uint64_t order;
    const void* owner;
    std::function<void()> run;
  };
  const Clock& clock_;
  std::vector<Event> events_;
  uint64_t next_order_ = 0;
};

}  // namespace host
