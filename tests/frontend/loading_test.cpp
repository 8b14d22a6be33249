#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/Loading.h"
#include "rules/GsData.h"
#include "tests/frontend/screen_fixture.h"

namespace zedi::testing {
namespace {

class LoadingTest : public ScreenTest {
 protected:
  Loading* OpenLoading() {
    host::Object* screen = Open("Prefabs/Loading");
    return screen ? screen->Get<Loading>() : nullptr;
  }
};

TEST_F(LoadingTest, FirstRunStoresTheStartCredit) {
  ASSERT_FALSE(prefs().HasKey("Korvisa_Credit"));
  ASSERT_NE(OpenLoading(), nullptr);
  RunFrames(1);
  EXPECT_EQ(GsData::MyCoins, 10000);
  EXPECT_EQ(StoredCredit(), 10000);
  Restart();  // written to the file, not only to memory
  EXPECT_EQ(prefs().GetInt("Korvisa_Credit", -1), 10000);
}

TEST_F(LoadingTest, LowStoredCreditStartsAfresh) {
  struct Case {
    int stored, expected;
  };
  for (const Case c : {Case{999, 10000}, Case{1000, 1000}, Case{0, 10000}, Case{-40, 10000}, Case{250000, 250000}}) {
    SCOPED_TRACE(c.stored);
    Restart();
    SilenceNetworks();
    SetStoredCredit(c.stored);
    ASSERT_NE(OpenLoading(), nullptr);
    RunFrames(1);
    EXPECT_EQ(GsData::MyCoins, c.expected);
    EXPECT_EQ(StoredCredit(), c.expected);
  }
}

TEST_F(LoadingTest, LanguageAndScreenMode) {
  struct Case {
    host::Language language;
    int mode;
    const char* loading_text;
    const char* subtitle;
  };
  for (const auto& [language, mode, loading_text, subtitle] :
       {Case{host::Language::kChineseTraditional, 0, "載入中...", "跑燈"},
        Case{host::Language::kEnglish, 1, "Loading...", "Light Ring"}}) {
    Restart(60, language);
    SilenceNetworks();
    Loading* loading = OpenLoading();
    ASSERT_NE(loading, nullptr);
    RunFrames(1);
    EXPECT_EQ(GsData::LanguageMode, mode);
    ASSERT_NE(loading->Txt_Load, nullptr);
    EXPECT_EQ(loading->Txt_Load->text, loading_text) << "the loading text speaks the chosen language";
    EXPECT_EQ(TextOf("Subtitle"), subtitle);
    EXPECT_TRUE(game().app().FullscreenRequested());
    EXPECT_TRUE(game().app().NeverSleep());
  }
}

TEST_F(LoadingTest, BlinkStepsOnTheFirstFramePastAThirdOfASecond) {
  Restart(64);  // 0.3 s falls between frames: 19 frames are short of it, 20 are past it
  SilenceNetworks();
  Loading* loading = OpenLoading();
  ASSERT_NE(loading, nullptr);
  RunFrames(1);
  for (int step = 1; step <= 3; ++step) {
    const bool shown = Active("Txt_Load");
    RunFrames(19);
    EXPECT_EQ(loading->Tcnt, step - 1);
    RunFrames(1);
    EXPECT_EQ(loading->Tcnt, step);
    EXPECT_NE(Active("Txt_Load"), shown);
  }
}

// Where 0.3 s is a whole number of frames, the step comes on the frame after it, every
// time: the clock's rounding must not bring some steps a frame early.
TEST_F(LoadingTest, BlinkStepsComeEvenlyWhenAThirdOfASecondIsWholeFrames) {
  for (const auto& [fps, frames] : {std::pair{60, 19}, std::pair{30, 10}, std::pair{120, 37}, std::pair{64, 20}}) {
    SCOPED_TRACE(fps);
    Restart(fps);
    SilenceNetworks();
    Loading* loading = OpenLoading();
    ASSERT_NE(loading, nullptr);
    RunFrames(1);
    std::vector<int> gaps;
    int since = 0;
    for (int frame = 1; loading->Tcnt < 15 && frame < 100 * frames; ++frame) {
      const int before = loading->Tcnt;
      RunFrames(1);
      if (loading->Tcnt == before) continue;
      gaps.push_back(frame - since);
      since = frame;
    }
    EXPECT_EQ(gaps, std::vector<int>(15, frames));
  }
}

// How a start-up goes: when each network gets an interstitial, how the ad ends, and what the
// player sees: which network showed at which blink step, and at which step the lobby opened.
enum class End { kNever, kAClosed, kAFailed, kBCompleted, kBSkipped };

struct AdCase {
  const char* name;
  int a_ready_at;  // blink step at which network A reports "Yes"; 0: never
  int b_ready_at;  // blink step at which network B's interstitial is loaded; 0: never
  End end;         // reported two steps after the ad was asked for
  char shown_by;   // 'A', 'B' or '-'
  int shown_at;
  int lobby_at;
};

// Records the loading screen's blink count when its object is destroyed.
struct CountAtExit : host::Component {
  CountAtExit(const Loading* l, int* out) : loading(l), count(out) {}
  void OnDestroy() override { *count = loading->Tcnt; }
  const Loading* loading;
  int* count;
};

class LoadingAdSteps : public LoadingTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LoadingAdSteps, WaitsShowsAndOpensTheLobby) {
  const AdCase c = GetParam();
  Loading* loading = OpenLoading();
  ASSERT_NE(loading, nullptr);
  char shown_by = '-';
  // The loading screen destroys itself in the frame that opens the lobby; keep its count.
  int tcnt_at_exit = -1;
  loading->object().Add<CountAtExit>(loading, &tcnt_at_exit);
  int shown_at = 0, lobby_at = 0;
  while (!Find("GameMenu") && now() < 20) {
    if (c.a_ready_at > 0 && loading->Tcnt == c.a_ready_at && AdmobInfo::IsAdInterstitial.empty()) AdmobInfo::IsAdInterstitial = "Yes";
    if (c.b_ready_at > 0 && loading->Tcnt == c.b_ready_at && Ads::MyVideoADS) Ads::MyVideoADS->I_IsReady = true;
    if (shown_at && loading->Tcnt == shown_at + 2) {
      switch (c.end) {
        case End::kNever: break;
        case End::kAClosed: AdmobInfo::IsAdInterstitial_Close = "Closed"; break;
        case End::kAFailed: AdmobInfo::IsAdInterstitial = "Failed"; break;
        case End::kBCompleted: VideoAdsInfo::Ads_Flow = "Video_ShowAds_OK"; break;
        case End::kBSkipped: VideoAdsInfo::Ads_Flow = "Video_ShowAds_Skipped"; break;
      }
    }
    RunFrames(1);
    if (Find("GameMenu")) {
      lobby_at = tcnt_at_exit;  // the loading screen is gone: its last count was kept as it went
      break;
    }
    if (!shown_at && loading->Pa == "ad_02") {
      shown_at = loading->Tcnt;
      if (AdmobInfo::IsAdInterstitial == "Show") shown_by = 'A';
      if (VideoAdsInfo::Ads_Flow == "Video_ShowAds") shown_by = 'B';
    }
  }
  EXPECT_EQ(shown_by, c.shown_by);
  EXPECT_EQ(shown_at, c.shown_by == '-' ? 0 : c.shown_at);
  EXPECT_EQ(lobby_at, c.lobby_at);
  RunFrames(1);
  EXPECT_EQ(Find("Loading"), nullptr);
  EXPECT_NE(Find("AdsRoot"), nullptr) << "the ad objects outlive the first screen";
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, c.shown_by == '-' ? "nothing" : "");
  EXPECT_EQ(AdmobInfo::IsAdInterstitial_Close, "");
}

INSTANTIATE_TEST_SUITE_P(
    Start, LoadingAdSteps,
    ::testing::Values(AdCase{"OnlyAReadyAtStep3", 3, 0, End::kAClosed, 'A', 6, 8},
                      AdCase{"OnlyBReadyAtStep10", 0, 10, End::kBCompleted, 'B', 10, 12},
                      AdCase{"BothReadyAWins", 3, 2, End::kAClosed, 'A', 6, 8},
                      AdCase{"Neither", 0, 0, End::kNever, '-', 0, 16},
                      AdCase{"AdNeverEnds", 0, 4, End::kNever, 'B', 6, 21},
                      AdCase{"BSkipped", 0, 7, End::kBSkipped, 'B', 7, 9},
                      AdCase{"AFailedToShow", 8, 0, End::kAFailed, 'A', 8, 10}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedi::testing
