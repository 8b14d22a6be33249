/*
 * Answers network B's calls through listener pointers, with one overlay for the ad on screen. Once
 * Initialize has completed, Load marks a unit ready, and Show spends that mark and fills the
 * display slot. Step runs the due events before it plays the display, so a Show from OnAdLoaded
 * goes up in the same Step. Listeners are held as bare pointers, so one that is about to go away
 * has to be passed to Forget first.
 */
#include "host/ads/offline_b.h"

#include <fmt/format.h>

namespace host {

using namespace ads_b;

// The xor gives this network a different stream from network A's under the same settings: seed 1
// becomes 0x5bd1e994.
OfflineNetworkB::OfflineNetworkB(const Clock& clock, OfflineAdsSettings settings)
    : settings_(settings), dice_(settings.seed ^ 0x5bd1e995u), events_(clock) {}

OfflineNetworkB::~OfflineNetworkB() = default;

void OfflineNetworkB::Initialize(const std::string& game_id, bool, InitializationListener* listener) {
  // A repeated call during or after initialization is ignored, and its listener hears nothing. A
  // failure for an empty game id clears initializing_, so another attempt is possible.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  events_.After(settings_.init_delay, [this, game_id, listener] {
    initializing_ = false;
    if (game_id.empty()) {
      if (listener) listener->OnInitializationFailed(InitializationError::kInvalidArgument, "The game id is empty.");
      return;
    }
    initialized_ = true;
    if (listener) listener->OnInitializationComplete();
  }, listener);
}

void OfflineNetworkB::Load(const std::string& unit_id, LoadListener* listener) {
  // The mark is cleared at once, so reloading a ready unit makes it unavailable until the new load
  // succeeds.
  loaded_[unit_id] = false;
  std::optional<std::pair<LoadError, std::string>> error;
  // Refused requests do not reach the dice, so they leave the outcomes of later loads unchanged.
  if (!initialized_) {
    error = {{LoadError::kInitializeFailed, "The network is not initialized."}};
  } else if (unit_id.empty()) {
    error = {{LoadError::kInvalidArgument, "The unit id is empty."}};
  } else {
    switch (dice_.Load(settings_)) {
      case LoadOutcome::kFilled: break;
      case LoadOutcome::kNoFill: error = {{LoadError::kNoFill, "No fill for this unit."}}; break;
      case LoadOutcome::kError: error = {{LoadError::kInternalError, "Network error."}}; break;
    }
  }
  // A load before initialization fails with no delay, while an empty unit id waits the full
  // load_delay, 0.8 seconds by default, like an ordinary outcome.
  const double delay = error && !initialized_ ? 0 : settings_.load_delay;
  events_.After(delay, [this, unit_id, listener, error] {
    if (!listener) return;
    if (error) return listener->OnAdFailedToLoad(unit_id, error->first, error->second);
    // Marked before the listener is called, so the listener may show the unit straight from
    // OnAdLoaded.
    loaded_[unit_id] = true;
    listener->OnAdLoaded(unit_id);
  }, listener);
}

// The checks run from the network to the unit. The refusals above the mark's clearing leave a
// ready load intact, while a failed draw after it costs the load.
void OfflineNetworkB::Show(const std::string& unit_id, ShowListener* listener) {
  if (!initialized_) return FailShow(unit_id, listener, ShowError::kNotInitialized, "The network is not initialized.");
  if (display_) return FailShow(unit_id, listener, ShowError::kAlreadyShowing, "Another ad is already showing.");
  auto it = loaded_.find(unit_id);
  if (it == loaded_.end() || !it->second) return FailShow(unit_id, listener, ShowError::kNotReady, "The unit is not loaded.");
  it->second = false;  // a load is good for one show
  if (dice_.ShowFails(settings_))
    return FailShow(unit_id, listener, ShowError::kVideoPlayerError, "The video could not be played.");
  display_ = Display{unit_id, listener, nullptr};
}

// Queued so that the listener is not called from inside Show, and tagged with the listener so that
// Forget can drop it.
void OfflineNetworkB::FailShow(const std::string& unit, ShowListener* listener, ShowError error, std::string message) {
  events_.After(0, [unit, listener, error, message = std::move(message)] {
    if (listener) listener->OnShowFailure(unit, error, message);
  }, listener);
}

// Listeners are matched by address, so this takes the same pointer that was given to the call. An
// ad on screen plays on without reporting.
void OfflineNetworkB::Forget(const void* listener) {
  events_.Forget(listener);
  if (display_ && display_->listener == listener) display_->listener = nullptr;
}

void OfflineNetworkB::Step(World& world, double dt) {
  events_.RunDue();
  PlayDisplay(world, dt);
}

namespace {

// The network knows each of the game's units by its kind, as its dashboard would.
std::string TitleOf(const std::string& unit, Language language) {
  // Rewarded ids are compared first, so an id configured for both kinds gets the rewarded title.
  for (const char* u : {ZEDI_ADS_B_REWARDED_UNIT, ZEDI_ADS_B_REWARDED_UNIT_IOS})
    if (unit == u) return AdTitle(language, 'B', AdFormat::kRewarded);
  for (const char* u : {ZEDI_ADS_B_INTERSTITIAL_UNIT, ZEDI_ADS_B_INTERSTITIAL_UNIT_IOS})
    if (unit == u) return AdTitle(language, 'B', AdFormat::kInterstitial);
  return fmt::format("{} · {}", AdWordsIn(language).network_b, unit);  // a unit of no known kind
}

}  // namespace

void OfflineNetworkB::PlayDisplay(World& world, double dt) {
  if (!display_) return;
  if (!display_->overlay) {
    // With the default settings the skip button shows from 2 to 5 seconds, and the close button
    // appears at 5.
    display_->overlay = std::make_unique<AdOverlay>(
        world, AdOverlayOptions{.title = TitleOf(display_->unit, settings_.language), .language = settings_.language,
                                .length = settings_.video_seconds, .close_after = settings_.video_seconds,
                                .skip_after = settings_.skip_after});
    if (display_->listener) display_->listener->OnShowStart(display_->unit);
    return;
  }
  AdOverlay& overlay = *display_->overlay;
  overlay.Step(dt);
  // TakeClick comes first in the condition so that the click is consumed even when no listener is
  // left.
  if (overlay.TakeClick() && display_->listener) display_->listener->OnShowClick(display_->unit);
  if (overlay.end() == AdOverlay::End::kNone) return;
  overlay.Remove();
  const CompletionState state = overlay.end() == AdOverlay::End::kSkipped ? CompletionState::kSkipped
                                : overlay.Watched()                          ? CompletionState::kCompleted
                                                                             : CompletionState::kUnknown;
  // The display ends before the listener hears of it, so it may show the next ad.
  Display ended = std::move(*display_);
  display_.reset();
  // The unit name comes from the local copy, because the listener may already have filled display_
  // with another ad.
  if (ended.listener) ended.listener->OnShowComplete(ended.unit, state);
}

}  // namespace host
