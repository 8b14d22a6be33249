/*
 * Plays network A's ads as timed events and a single overlay on the frame loop. An ad handle asks
 * the network for a load, whose outcome comes back as a queued event, and then hands it hooks
 * through Present when shown. Step runs the due events first and then plays the display, so an ad
 * shown from an event goes up in that same Step. All handles share the one display slot, the dice
 * and the settings. Handles keep a plain reference to the network, which therefore has to outlive
 * them.
 */
#include "host/ads/offline_a.h"

#include <fmt/format.h>

#include "host/ui.h"

namespace host {
namespace {

using namespace ads_a;

// Handlers run from a copy: a handler may replace itself or drop the ad that raised it.
template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler copy = handler;
  copy(std::forward<Args>(args)...);
}

// Raises an ad's event at the next frame, unless the ad is gone by then.
template <class Self, class Event, class... Args>
void RaiseLater(OfflineNetworkA& net, std::weak_ptr<Self> ad, Event event, Args... args) {
  // The weak pointer keeps a queued event from prolonging the ad's life. The handler member is
  // read when the event runs, so a handler assigned after the failing call is still raised, while
  // the arguments are copied now.
  net.Later([ad = std::move(ad), event, args...] {
    if (auto self = ad.lock()) Raise((*self).*event, args...);
  });
}

const Reward kReward{"coins", 10};

// A load goes from kNew through kLoading to kLoaded, or back to kNew on failure. Showing a
// full-screen ad moves it to kUsed, from where LoadAd may start again. kDestroyed is final, since
// LoadAd refuses it.
enum class State { kNew, kLoading, kLoaded, kUsed, kDestroyed };

// Loading and showing may come in either order: each records its part in state_ or visible_ and
// calls Sync, which brings the strip in line with both.
class OfflineBanner final : public BannerView, public std::enable_shared_from_this<OfflineBanner> {
 public:
  OfflineBanner(OfflineNetworkA& net, AdSize size, AdPosition position) : net_(net), size_(size), position_(position) {}

  void LoadAd(const AdRequest&) override {
    // A request during a load is dropped, so one load gives one outcome. Loading again when loaded
    // is allowed and keeps the existing strip, as Sync builds one only when there is none.
    if (state_ == State::kDestroyed || state_ == State::kLoading) return;
    state_ = State::kLoading;
    net_.AfterLoad([weak = weak_from_this()](std::optional<AdError> error) {
      auto self = weak.lock();
      // Destroy during the delay changes the state, so the late outcome is dropped without raising
      // a handler.
      if (!self || self->state_ != State::kLoading) return;
      self->state_ = error ? State::kNew : State::kLoaded;
      if (error) return Raise(self->OnAdFailedToLoad, *error);
      // The strip is built before the handler runs, so a Show or Hide call from OnAdLoaded just
      // switches it on or off.
      self->Sync();
      Raise(self->OnAdLoaded);
    });
  }
  void Show() override {
    visible_ = true;
    Sync();
  }
  void Hide() override {
    visible_ = false;
    Sync();
  }
  void Destroy() override {
    state_ = State::kDestroyed;
    Remove();
  }

 private:
  // The strip is drawn only for a loaded banner that was asked to show.
  void Sync() {
    World* world = net_.world();
    // The world is unknown until the network's first Step. A Show before that is remembered in
    // visible_, and the Sync after the load applies it, since load outcomes arrive from within
    // Step.
    if (!world || state_ == State::kDestroyed) return;
    if (!strip_ && state_ == State::kLoaded) {
      Object& o = world->CreateObject("AdBanner");
      // One layer below the overlay, 999 against 1000, so a full-screen ad covers the banner.
      o.layer = kAdOverlayLayer - 1;
      o.size = {static_cast<float>(size_.width), static_cast<float>(size_.height)};
      // Positions are centres: a strip 50 high sits at y = 25 at the bottom, or 25 below
      // kScreenHeight at the top.
      const float y = position_ == AdPosition::kBottom ? o.size.y / 2 : kScreenHeight - o.size.y / 2;
      o.position = {kScreenWidth / 2, y, 0};
      o.Add<Image>().color = {0.9f, 0.9f, 0.85f, 1};
      Text& t = o.Add<Text>();
      t.text = std::string(AdWordsIn(net_.settings().language).banner);
      t.font_size = 18;
      t.color = {0.2f, 0.2f, 0.2f, 1};
      strip_ = &o;
    }
    if (Object* o = strip_.get()) o->SetActive(visible_);
  }
  void Remove() {
    if (Object* o = strip_.get()) o->world().Destroy(o);
    strip_.reset();
  }

  OfflineNetworkA& net_;
  AdSize size_;
  AdPosition position_;
  State state_ = State::kNew;
  bool visible_ = false;
  ObjRef strip_;
};

// An interstitial is good for one show per load. It has to be owned by a shared_ptr, because
// loading takes a weak pointer to it and showing a shared one.
class OfflineInterstitial final : public InterstitialAd, public std::enable_shared_from_this<OfflineInterstitial> {
 public:
  explicit OfflineInterstitial(OfflineNetworkA& net) : net_(net) {}

  void LoadAd(const AdRequest&) override {
    if (state_ == State::kDestroyed || state_ == State::kLoading) return;
    state_ = State::kLoading;
    net_.AfterLoad([weak = weak_from_this()](std::optional<AdError> error) {
      auto self = weak.lock();
      if (!self || self->state_ != State::kLoading) return;
      self->state_ = error ? State::kNew : State::kLoaded;
      if (error) return Raise(self->OnAdFailedToLoad, *error);
      Raise(self->OnAdLoaded);
    });
  }
  bool IsLoaded() const override { return state_ == State::kLoaded; }
  void Show() override {
    if (!IsLoaded()) return;
    // The load is spent before the draw, so a failed show uses it up as well and a new LoadAd is
    // needed.
    state_ = State::kUsed;
    if (net_.DrawShowFailure()) return;  // the format reports no show failure: nothing appears
    const auto& s = net_.settings();
    // The hooks capture a bare this. The shared pointer passed along keeps the handle alive until
    // the display has ended, even if the game lets go of it.
    net_.Present(shared_from_this(),
                 {.title = AdTitle(s.language, 'A', AdFormat::kInterstitial), .language = s.language,
                  .length = s.video_seconds, .close_after = s.interstitial_close_after},
                 {.opened = [this] { Raise(OnAdOpening); }, .watched = {}, .closed = [this] { Raise(OnAdClosed); }});
  }
  // This stops a pending load from reporting but does not take down an ad already on screen, which
  // plays on and still raises its events.
  void Destroy() override { state_ = State::kDestroyed; }

 private:
  OfflineNetworkA& net_;
  State state_ = State::kNew;
};

// Works like the interstitial, but reports each refused show through OnAdFailedToShow and raises
// the reward from the watched hook.
class OfflineRewarded final : public RewardedAd, public std::enable_shared_from_this<OfflineRewarded> {
 public:
  explicit OfflineRewarded(OfflineNetworkA& net) : net_(net) {}

  void LoadAd(const AdRequest&) override {
    if (state_ == State::kLoading) return;
    state_ = State::kLoading;
    net_.AfterLoad([weak = weak_from_this()](std::optional<AdError> error) {
      auto self = weak.lock();
      if (!self || self->state_ != State::kLoading) return;
      self->state_ = error ? State::kNew : State::kLoaded;
      if (error) return Raise(self->OnAdFailedToLoad, *error);
      Raise(self->OnAdLoaded);
    });
  }
  bool IsLoaded() const override { return state_ == State::kLoaded; }
  void Show() override {
    if (!IsLoaded()) return FailToShow({4, "The ad is not ready to be shown."});
    state_ = State::kUsed;
    if (net_.DrawShowFailure()) return FailToShow({1, "The video player could not play the ad."});
    // close_after keeps its default of 0, so the close button is there from the start. Closing a 5
    // second video at 3 seconds raises OnAdClosed without the reward.
    const bool up = net_.Present(
        shared_from_this(),
        {.title = AdTitle(net_.settings().language, 'A', AdFormat::kRewarded), .language = net_.settings().language,
         .length = net_.settings().video_seconds},
        {.opened = [this] { Raise(OnAdOpening); },
         .watched = [this] { Raise(OnUserEarnedReward, kReward); },
         .closed = [this] { Raise(OnAdClosed); }});
    if (!up) FailToShow({3, "Another ad is already showing."});
  }

 private:
  // The failure is queued rather than raised here, so the caller's Show has returned before its
  // handler runs.
  void FailToShow(AdError error) { RaiseLater(net_, weak_from_this(), &OfflineRewarded::OnAdFailedToShow, error); }
  OfflineNetworkA& net_;
  State state_ = State::kNew;
};

// This handle is created by a load that has already filled, so it needs no LoadAd or State, just a
// flag for its single show.
class OfflineRewardedInterstitial final : public RewardedInterstitialAd,
                                          public std::enable_shared_from_this<OfflineRewardedInterstitial> {
 public:
  explicit OfflineRewardedInterstitial(OfflineNetworkA& net) : net_(net) {}

  void Show(std::function<void(const Reward&)> on_reward) override {
    // A used ad is refused before the dice are asked and so takes no draw. A failed draw leaves
    // used_ false, and the same handle may be shown again.
    if (used_ || net_.DrawShowFailure()) return FailToPresent({1, "The ad could not be presented."});
    used_ = true;
    const bool up = net_.Present(
        shared_from_this(),
        {.title = AdTitle(net_.settings().language, 'A', AdFormat::kRewardedInterstitial),
         .language = net_.settings().language, .length = net_.settings().video_seconds},
        {.opened = [this] {
           Raise(OnAdDidPresent);
           Raise(OnPaidEvent, AdValue{1000, "USD"});
         },
         .watched = [on_reward] { Raise(on_reward, kReward); },
         .closed = [this] { Raise(OnAdDidDismiss); }});
    if (!up) FailToPresent({3, "Another ad is already showing."});
  }

 private:
  void FailToPresent(AdError error) {
    RaiseLater(net_, weak_from_this(), &OfflineRewardedInterstitial::OnAdFailedToPresent, error);
  }
  OfflineNetworkA& net_;
  bool used_ = false;
};

}  // namespace

// The dice take their seed here, so changing settings().seed later does not restart the stream,
// whereas rates and delays are read afresh.
OfflineNetworkA::OfflineNetworkA(const Clock& clock, OfflineAdsSettings settings)
    : settings_(settings), dice_(settings.seed), events_(clock) {}

OfflineNetworkA::~OfflineNetworkA() = default;

// The flag is set before the callback, which therefore sees Initialized() as true. Loads do not
// check the flag, and each call to Initialize queues its own callback.
void OfflineNetworkA::Initialize(std::function<void(const InitializationStatus&)> on_complete) {
  events_.After(settings_.init_delay, [this, on_complete = std::move(on_complete)] {
    initialized_ = true;
    Raise(on_complete, InitializationStatus{true});
  });
}

void OfflineNetworkA::RunOnNextTick(std::function<void()> action) { events_.After(0, std::move(action)); }

std::string OfflineNetworkA::TestUnitId(Format format) const {
  switch (format) {
    case Format::kBanner: return "offline-a-test/banner";
    case Format::kInterstitial: return "offline-a-test/interstitial";
    case Format::kRewarded: return "offline-a-test/rewarded";
    case Format::kRewardedInterstitial: return "offline-a-test/rewarded-interstitial";
  }
  return {};
}

// The step lies just above 720: a width of 720 gives a height of 50, and 721 gives 90.
AdSize OfflineNetworkA::AnchoredAdaptiveBannerSize(int width) const { return {width, width > 720 ? 90 : 50}; }

// The unit id is only recorded; it has no influence on the outcome of a load. make_shared is
// needed because LoadAd calls weak_from_this.
std::shared_ptr<BannerView> OfflineNetworkA::CreateBanner(const std::string& unit_id, AdSize size, AdPosition position) {
  units_requested_.push_back(unit_id);
  return std::make_shared<OfflineBanner>(*this, size, position);
}

std::shared_ptr<InterstitialAd> OfflineNetworkA::CreateInterstitial(const std::string& unit_id) {
  units_requested_.push_back(unit_id);
  return std::make_shared<OfflineInterstitial>(*this);
}

std::shared_ptr<RewardedAd> OfflineNetworkA::CreateRewarded(const std::string& unit_id) {
  units_requested_.push_back(unit_id);
  return std::make_shared<OfflineRewarded>(*this);
}

void OfflineNetworkA::LoadRewardedInterstitial(const std::string& unit_id, const AdRequest&,
                                               RewardedInterstitialLoaded done) {
  units_requested_.push_back(unit_id);
  AfterLoad([this, done = std::move(done)](std::optional<AdError> error) {
    // The callback gets either an ad or an error, with null for the other. The error pointer
    // refers to this event's own argument and is valid only during the call.
    if (error) return Raise(done, nullptr, &*error);
    Raise(done, std::make_shared<OfflineRewardedInterstitial>(*this), nullptr);
  });
}

// The outcome and the delay are fixed at the request, not when the delay ends. Changing the
// settings meanwhile affects later loads only, and draws follow the order of requests.
void OfflineNetworkA::AfterLoad(std::function<void(std::optional<AdError>)> event) {
  const LoadOutcome outcome = dice_.Load(settings_);
  events_.After(settings_.load_delay, [outcome, event = std::move(event)] {
    switch (outcome) {
      case LoadOutcome::kFilled: return event(std::nullopt);
      case LoadOutcome::kNoFill: return event(AdError{3, "No fill."});
      case LoadOutcome::kError: return event(AdError{2, "Network error."});
    }
  });
}

// This just fills the slot; PlayDisplay builds the overlay. The slot counts as taken from here on,
// so a second Present before the overlay exists is refused too.
bool OfflineNetworkA::Present(std::shared_ptr<void> keep, AdOverlayOptions options, DisplayHooks hooks) {
  if (display_) return false;
  display_ = Display{std::move(keep), std::move(options), std::move(hooks), nullptr, false};
  return true;
}

void OfflineNetworkA::Step(World& world, double dt) {
  // Set before the events run, because a banner's load outcome calls Sync, which needs the world.
  world_ = &world;
  events_.RunDue();
  PlayDisplay(world, dt);
}

void OfflineNetworkA::PlayDisplay(World& world, double dt) {
  if (!display_) return;
  // The frame that builds the overlay does not advance it, so playback starts from 0 with the next
  // frame's dt.
  if (!display_->overlay) {
    display_->overlay = std::make_unique<AdOverlay>(world, display_->options);
    Raise(display_->hooks.opened);
    return;
  }
  AdOverlay& overlay = *display_->overlay;
  overlay.Step(dt);
  overlay.TakeClick();  // the link leads nowhere offline
  // Watched() stays true once the video has ended, so the flag limits the reward to one. Testing
  // this before end() puts the watched hook ahead of the closed one.
  if (overlay.Watched() && !display_->watched_told) {
    display_->watched_told = true;
    Raise(display_->hooks.watched);
  }
  if (overlay.end() == AdOverlay::End::kNone) return;
  overlay.Remove();
  // The display ends before its handler runs, so the handler may show the next ad.
  Display ended = std::move(*display_);
  display_.reset();
  // The local display still holds the handle's shared pointer, so the this captured by the hook
  // stays valid throughout the call.
  Raise(ended.hooks.closed);
}

}  // namespace host
