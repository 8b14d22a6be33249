#pragma once
// The play table opened on its own: known credit, a train counter far from running out,
// every clip the table plays registered (so the recording mixer sees each play), and
// helpers to script a spin's draws and run until the ring stops.

#include <functional>
#include <string>
#include <vector>

#include "host/audio.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/PlayZeDiGame02.h"
#include "tests/support/fixture.h"

namespace zedi::testing {

class TableTest : public GameTest {
 protected:
  static constexpr int kCredit = 10000;
  // Opening draws for GoPlay: >= 7 plain start, 3..6 spin-up chase, <= 2 scale opening.
  static constexpr int kPlainStart = 9;

  void SetUp() override {
    for (const std::string& path : TableClips()) env().resources.AddClip(path, 0.1, [] { return host::Pcm{}; });
    prefs().SetInt("Korvisa_Credit", kCredit);
    prefs().SetInt("TrainLight_Cnt", 50);
    prefs().SetInt("Ads_cnt", 20);
    prefs().Save();
    root_ = Open("Prefabs/PlayZeDi_UI02");
    ASSERT_NE(root_, nullptr);
    // The fish room beside the table draws its own randoms; the table's tests script the draws alone.
    if (host::Object* room = ZeDiData02::FishRoom.get()) world().Destroy(room);
    RunFrames(2);  // first frame, then "PA_Ini" -> "PA_Play"
    ASSERT_EQ(PlayZeDiGame02::PlayFlow_A, "PA_Play");
  }

  static std::vector<std::string> TableClips() {
    std::vector<std::string> paths = {"ZeDi/Audio/Put01", "Audio/Train",    "Audio/add_coin",
                                      "Audio/HaveWin1",   "Audio/Stop",     "Audio/RunLight"};
    for (int i = 1; i <= 8; ++i) paths.push_back("Audio/Put0" + std::to_string(i));
    for (int i = 10; i <= 14; ++i) paths.push_back("Audio/MUSIC" + std::to_string(i));
    return paths;
  }

  PlayZeDiGame02& table() { return *root_->Get<PlayZeDiGame02>(); }
  Ani_ZeDiOpen02& ring() { return *root_->Get<Ani_ZeDiOpen02>(); }
  const std::string& state() { return PlayZeDiGame02::PlayFlow_A; }
  int32_t& credit() { return ZeDiData02::MyZeDiMa.Credit; }
  int stored_credit() { return prefs().GetInt("Korvisa_Credit", -1); }

  // Clicks a bet slot n times.
  void Bet(int slot, int times) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(Click("BTN_Bet_" + std::to_string(slot)));
  }

  // Scripts the draws of a spin that stops on `lamp` (1..22 by the direct draw, 0 by its own
  // request) with the given rate indexes, then presses start.
  void SpinTo(int lamp, int rate1 = 0, int rate2 = 0, int opening = kPlainStart) {
    random().Clear();
    if (lamp == 0) random().Push({opening, 0, 0, rate1, rate2});
    else random().Push({opening, 100, 20, lamp, rate1, rate2});
    ASSERT_TRUE(Click("BTN_Start"));
  }

  // Runs frames until `done` holds; false after `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }
  bool RunUntilState(const std::string& s, int limit = 2000) {
    return RunUntil([&] { return state() == s; }, limit);
  }

  std::vector<int> LitLamps() {
    std::vector<int> lit;
    for (int k = 0; k < Ani_ZeDiOpen02::kLamps; ++k)
      if (ring().Roll_Light[k]->enabled) lit.push_back(k);
    return lit;
  }

  // Volume events the mixer saw for one voice.
  std::vector<float> VolumesOf(int voice) {
    std::vector<float> out;
    for (const auto& e : mixer().Events())
      if (e.kind == host::RecordingMixer::Event::kVolume && e.voice == voice) out.push_back(e.volume);
    return out;
  }

  host::Object* root_ = nullptr;
};

}  // namespace zedi::testing
