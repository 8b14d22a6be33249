/*
 * Builds a full-screen ad out of world objects and tracks how far its video has played. The
 * buttons merely set flags; the owner calls Step each frame and then polls Watched, TakeClick and
 * end to learn what happened. The button handlers capture the overlay's address, so it has to stay
 * in place while its picture is up.
 */
#include "host/ads/overlay.h"

#include <cmath>
#include <fmt/format.h>

#include "host/env.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"

namespace host {
namespace {

Text& AddText(World& world, Object& parent, const char* name, Vec2 at, int font_size, const std::string& text) {
  Object& o = world.CreateObject(name, &parent);
  o.position = {at.x, at.y, 0};
  o.size = {440, 60};
  Text& t = o.Add<Text>();
  t.text = text;
  t.font_size = font_size;
  t.color = {1, 1, 1, 1};
  return t;
}

Object& AddButton(World& world, Object& parent, const char* name, Vec2 at, Vec2 size, const std::string& label,
                  std::function<void()> click) {
  Object& o = world.CreateObject(name, &parent);
  o.position = {at.x, at.y, 0};
  o.size = size;
  Image& plate = o.Add<Image>();
  plate.sprite = world.env().resources.GetSprite(kAdButtonSprite);
  // Without a sprite the plate turns dark, so the white label stays readable.
  plate.color = plate.sprite ? Color{1, 1, 1, 1} : Color{0.25f, 0.25f, 0.3f, 0.95f};
  o.Add<Button>().on_click = std::move(click);
  AddText(world, o, "Label", {0, 0}, 22, label).bold = true;
  return o;
}

// The views point at string literals, which live as long as the program. Designated initializers
// have to follow the order of the fields in AdWords.
constexpr AdWords kEnglishWords{.caption = "Advertisement", .visit = "Learn more", .skip = "Skip",
                                .banner = "Advertisement", .network_a = "Network A", .network_b = "Network B",
                                .interstitial = "Interstitial", .rewarded = "Rewarded video",
                                .rewarded_interstitial = "Rewarded interstitial"};
constexpr AdWords kChineseWords{.caption = "廣告", .visit = "瞭解詳情", .skip = "略過", .banner = "廣告",
                                .network_a = "廣告聯播網 A", .network_b = "廣告聯播網 B", .interstitial = "插頁廣告",
                                .rewarded = "獎勵影片", .rewarded_interstitial = "插頁式獎勵廣告"};

}  // namespace

// Any language other than traditional Chinese gets the English words.
const AdWords& AdWordsIn(Language language) {
  return language == Language::kChineseTraditional ? kChineseWords : kEnglishWords;
}

// Any network letter other than 'B' counts as A. English, 'B' and kInterstitial give "Network B ·
// Interstitial".
std::string AdTitle(Language language, char network, AdFormat format) {
  const AdWords& w = AdWordsIn(language);
  const std::string_view kind = format == AdFormat::kInterstitial ? w.interstitial
                                : format == AdFormat::kRewarded   ? w.rewarded
                                                                  : w.rewarded_interstitial;
  return fmt::format("{} · {}", network == 'B' ? w.network_b : w.network_a, kind);
}

AdOverlay::AdOverlay(World& world, AdOverlayOptions options) : options_(std::move(options)), world_(world) {
  Object& root = world.CreateObject("AdOverlay");
  root.layer = kAdOverlayLayer;
  root.modal = true;  // the game beneath waits, as a phone's game does behind a full-screen ad
  root.position = {kScreenWidth / 2, kScreenHeight / 2, 0};
  root.size = {kScreenWidth, kScreenHeight};
  Image& dim = root.Add<Image>();
  dim.color = {0.02f, 0.02f, 0.05f, 0.94f};
  dim.raycast_target = true;  // the game beneath takes no touch while an ad is up
  const AdWords& words = AdWordsIn(options_.language);
  AddText(world, root, "Tx_AdCaption", {0, 300}, 34, std::string(words.caption)).bold = true;
  AddText(world, root, "Tx_AdTitle", {0, 250}, 20, options_.title);
  countdown_ = &AddText(world, root, "Tx_AdCountdown", {0, 0}, 64, "").object();
  AddButton(world, root, "BTN_AdVisit", {0, -200}, {200, 56}, std::string(words.visit), [this] { clicked_ = true; });
  // The first choice stands: once end_ is set, a later press of close or skip changes nothing.
  close_ = &AddButton(world, root, "BTN_AdClose", {190, 380}, {72, 56}, "X", [this] {
    if (end_ == End::kNone) end_ = End::kClosed;
  });
  skip_ = &AddButton(world, root, "BTN_AdSkip", {170, -340}, {120, 56}, std::string(words.skip), [this] {
    if (end_ == End::kNone) end_ = End::kSkipped;
  });
  root_ = &root;
  // Sets the countdown and the buttons' visibility for time 0, before the first Step.
  Refresh();
}

AdOverlay::~AdOverlay() = default;

void AdOverlay::Step(double dt) {
  // Playback freezes once the viewer has chosen, so an ad closed early cannot become watched
  // later. The cap stops it at the length: 4.9 plus 0.2 of a 5 second video gives 5.
  if (end_ == End::kNone) played_ = std::min(options_.length, played_ + dt);
  Refresh();
}

// Several presses between two calls count as one.
bool AdOverlay::TakeClick() {
  const bool c = clicked_;
  clicked_ = false;
  return c;
}

// Only the root is destroyed by name, as the texts and buttons were created beneath it. A second
// call does nothing, and end() and Watched() keep their answers afterwards.
void AdOverlay::Remove() {
  if (Object* o = root_.get()) world_.Destroy(o);
  root_.reset();
}

void AdOverlay::Refresh() {
  const double left = options_.length - played_;
  // Rounded up, so 3.2 seconds left reads 4. The small tolerance keeps rounding noise just above 3
  // from reading 4.
  if (Object* c = countdown_.get()) c->Get<Text>()->text = Watched() ? "" : fmt::format("{}", static_cast<int>(std::ceil(left - 1e-9)));
  // Capped at the length, so a close_after of 8 on a 5 second video still brings the button at 5.
  if (Object* c = close_.get()) c->SetActive(played_ >= std::min(options_.close_after, options_.length) - 1e-9);
  // A skip_after of 2 shows the button from 2 seconds until the video ends; a negative value keeps
  // it hidden.
  if (Object* s = skip_.get())
    s->SetActive(options_.skip_after >= 0 && !Watched() && played_ >= options_.skip_after - 1e-9);
}

}  // namespace host
