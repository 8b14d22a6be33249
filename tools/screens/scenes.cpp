/*
 * Plays the game by script until a given screen shows, so that a picture can be taken of it. A
 * scene function receives a new game, opens a template, clicks buttons by name and runs frames,
 * then returns whether it got where it wanted. Larger scenes build on smaller ones, such as the
 * bonus payout on the bonus round. Reach creates the games and retries with other seeds where the
 * outcome depends on luck, and AllScenes lists what can be asked for.
 */
#include "tools/screens/scenes.h"

#include <memory>

#include "app/game.h"
#include "content/templates/ads_root.h"
#include "host/time.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/PlayZeDiGame02.h"

namespace screens {
namespace {

constexpr const char* kTable = "Prefabs/PlayZeDi_UI02";

// Opens a template and lets it settle for half a second. A path without a template gives false
// before anything is created or run.
bool Open(zedi::Game& s, const char* path) {
  if (!s.resources().HasTemplate(path)) return false;
  // The ad objects live for the whole game, as the start-up screen leaves them.
  content::EnsureAdsRoot(s.world());
  RunFor(s, 3);
  s.Open(path);
  RunFor(s, 0.5);
  return true;
}

// The flow state is a static member, not part of the game passed around, so it tells about the
// table that last set it.
bool InState(const char* state) { return PlayZeDiGame02::PlayFlow_A == state; }

// Stakes every slot and starts a spin; true once the ring has stopped.
bool SpinToStop(zedi::Game& s) {
  s.world().Click("BTN_BetAll");
  if (!s.world().Click("BTN_Start")) return false;
  // The wait is limited to 1200 frames, which is 20 seconds of game time; a ring still running
  // after that makes the function return false.
  for (int i = 0; i < 60 * 20 && InState("PA_RunLight"); ++i) s.Frame(1.0 / 60);
  return !InState("PA_RunLight");
}

bool TableIdle(zedi::Game& s) { return Open(s, kTable); }

// Succeeds only while the ring is still turning 2.5 seconds after the start.
bool TableRunning(zedi::Game& s) {
  if (!Open(s, kTable)) return false;
  s.world().Click("BTN_BetAll");
  s.world().Click("BTN_Start");
  RunFor(s, 2.5);
  return InState("PA_RunLight");
}

bool TableWin(zedi::Game& s) {
  // The order counts: the spin must be over before the state and the flag are read. TableTrain
  // asks for the same flag to be set, so a given spin can satisfy only one of the two.
  return Open(s, kTable) && SpinToStop(s) && InState("PA_Compare") && !ZeDiData02::IsTrainLight;
}

bool TableTrain(zedi::Game& s) {
  if (!Open(s, kTable) || !SpinToStop(s) || !ZeDiData02::IsTrainLight) return false;
  RunFor(s, 0.05);
  return true;
}

bool Gamble(zedi::Game& s) {
  // A gamble is offered from the state TableWin ends in, so a seed whose first spin does not win
  // is given up here.
  if (!TableWin(s) || !s.world().Click("BTN_Big")) return false;
  RunFor(s, 0.9);
  return InState("PA_Compare_1") || InState("PA_Compare_2");
}

bool HappyParty(zedi::Game& s) {
  if (!Open(s, kTable) || !SpinToStop(s)) return false;
  // After the ring stops, the state has 60 frames, or one second, to appear. It is checked again
  // after the 1.2 seconds below, since it may have moved on by then.
  for (int i = 0; i < 60 && !InState("PA_DodevIvuz_0"); ++i) s.Frame(1.0 / 60);
  if (!InState("PA_DodevIvuz_0")) return false;
  RunFor(s, 1.2);
  return InState("PA_DodevIvuz_0");
}

// Returns with the pointer still held down; BonusPayout relies on this to keep firing and lifts it
// itself.
bool BonusRound(zedi::Game& s) {
  if (!Open(s, kTable) || !SpinToStop(s)) return false;
  for (int i = 0; i < 60 * 15 && !InState("PA_DodevIvuz"); ++i) s.Frame(1.0 / 60);
  if (!InState("PA_DodevIvuz")) return false;
  RunFor(s, 4);
  // Hold the cannon's fire at a point in the sea for a few seconds.
  s.input().PointerDown({240, 560});
  RunFor(s, 3);
  s.input().PointerMove({150, 600});
  RunFor(s, 2);
  return InState("PA_DodevIvuz");
}

bool BonusPayout(zedi::Game& s) {
  if (!BonusRound(s)) return false;
  // Keep firing until the time is up, then leave: the pay-out banner shows the multiplier.
  for (int i = 0; i < 60 * 120 && !s.world().FindVisibleButton("BTN_Exit"); ++i) {
    // Sweeps the aim sideways in rounds of 600 frames: x goes from 120 up to 419 in the first 300
    // and from 420 down to 121 in the rest. At i = 450 it is 420 - 150 = 270.
    s.input().PointerMove({i % 600 < 300 ? 120.0f + i % 300 : 420.0f - i % 300, 560});
    s.Frame(1.0 / 60);
  }
  // The held pointer is lifted before the exit button is clicked.
  s.input().PointerUp({240, 560});
  RunFor(s, 0.2);
  if (!s.world().Click("BTN_Exit")) return false;
  RunFor(s, 0.5);
  return InState("Add_WinScore");
}

bool TableTurbo(zedi::Game& s) {
  if (!Open(s, kTable) || !s.world().Click("BTN_Turbo")) return false;
  s.world().Click("BTN_BetAll");
  s.world().Click("BTN_Start");
  RunFor(s, 1.2);
  return InState("PA_RunLight");
}

bool StakeHint(zedi::Game& s) {
  // Nothing is staked before the start button is clicked, so the table is expected to stay in
  // PA_Play and show its hint.
  if (!Open(s, kTable) || !s.world().Click("BTN_Start")) return false;
  RunFor(s, 0.3);
  return InState("PA_Play");
}

// Gambles a few times, spinning again after a loss, until the history strip holds seven results.
bool GambleHistory(zedi::Game& s) {
  if (!Open(s, kTable)) return false;
  int gambles = 0;
  // Each frame looks at the state and does at most one round of clicks; other states simply run
  // on. The limit is 36000 frames, ten minutes of game time.
  for (int i = 0; i < 60 * 600 && gambles < 7; ++i) {
    if (InState("PA_Play")) {
      // The stake is placed only when none is left, so an existing bet is played again as it
      // stands.
      if (PlayZeDiGame02::TotalBet < 1) s.world().Click("BTN_BetAll");
      s.world().Click("BTN_Start");
    } else if (InState("PA_Compare")) {
      // The second and fifth gambles go to small and the others to big, which puts both choices
      // into the history.
      s.world().Click(gambles % 3 == 1 ? "BTN_Small" : "BTN_Big");
      ++gambles;
    }
    s.Frame(1.0 / 60);
  }
  if (gambles < 7) return false;
  // The loop above ends right after the seventh click, so its result is still to come; this gives
  // it up to ten seconds.
  for (int i = 0; i < 60 * 10 && !InState("PA_Compare") && !InState("PA_Play"); ++i) s.Frame(1.0 / 60);
  return InState("PA_Compare") || InState("PA_Play");
}

bool ExitPrompt(zedi::Game& s) {
  if (!Open(s, kTable) || !s.world().Click("BTN_GameExit")) return false;
  RunFor(s, 0.3);
  return true;
}

bool Summary(zedi::Game& s) {
  if (!Open(s, kTable)) return false;
  // The outcome of the spin is not checked, as the summary can follow a win or a loss; only the
  // exit clicks and the final state decide.
  SpinToStop(s);
  s.world().Click("BTN_WinScore");
  RunFor(s, 6);
  if (!s.world().Click("BTN_GameExit")) return false;
  RunFor(s, 0.2);
  if (!s.world().Click("MyBTN_GO")) return false;
  RunFor(s, 0.5);
  return InState("PA_WaitShowAds");
}

bool FreeChipOffer(zedi::Game& s) {
  // The credit must be in the preferences before the table opens. The scene then expects the start
  // to be held back, with the state still at PA_Play.
  s.prefs().SetInt("Korvisa_Credit", 750);
  if (!Open(s, kTable)) return false;
  s.world().Click("BTN_BetAll");
  s.world().Click("BTN_Start");
  RunFor(s, 0.3);
  return InState("PA_Play");
}

bool MissionReward(zedi::Game& s) {
  s.prefs().SetInt("Ads_cnt", 1);
  if (!Open(s, kTable)) return false;
  RunFor(s, 0.3);
  return InState("PA_Ads_cnt");
}

bool MissionAd(zedi::Game& s) {
  if (!MissionReward(s) || !s.world().Click("MyBTN_OK")) return false;
  RunFor(s, 3.5);
  // Either button counts as proof that the ad is on screen.
  return s.world().Find("BTN_AdClose") || s.world().Find("BTN_AdSkip");
}

bool PayTable(zedi::Game& s) {
  if (!Open(s, kTable) || !s.world().Click("BTN_PayTable")) return false;
  RunFor(s, 0.3);
  return true;
}

bool Loading(zedi::Game& s) {
  if (!Open(s, "Prefabs/Loading")) return false;
  RunFor(s, 1);
  return true;
}

bool Lobby(zedi::Game& s) { return Open(s, "Prefabs/GameMenu"); }

bool FishRoom(zedi::Game& s) {
  // Set only when there is no credit yet, so the 50000 that FishConfirm stores beforehand is not
  // overwritten.
  if (!s.prefs().HasKey("Korvisa_Credit")) s.prefs().SetInt("Korvisa_Credit", 24680);  // a player's savings
  if (!Open(s, "Prefabs/FishRoomUI")) return false;
  RunFor(s, 2);
  return true;
}

bool FishShop(zedi::Game& s) {
  if (!FishRoom(s) || !s.world().Click("Fun_BTN_Buy")) return false;
  RunFor(s, 0.5);
  return true;
}

bool FishConfirm(zedi::Game& s) {
  s.prefs().SetInt("Korvisa_Credit", 50000);
  if (!FishShop(s) || !s.world().Click("Fun_Buy01")) return false;
  RunFor(s, 0.5);
  return true;
}

bool FishNoVideo(zedi::Game& s) {
  if (!FishRoom(s) || !s.world().Click("Fun_BTN_GetCoin")) return false;
  RunFor(s, 0.5);
  return true;
}

// Serves two scenes in the list, which differ in the ads mode their game is created with.
bool NoAdVideo(zedi::Game& s) {
  if (!Lobby(s) || !s.world().Click("BTN_FreeCoins")) return false;
  RunFor(s, 0.5);
  return true;
}

}  // namespace

void RunFor(zedi::Game& game, double seconds) {
  // The small margin absorbs rounding: the sum of many steps of 1/60 may end a hair short of the
  // target, which would cost one frame too many. Half a second is thus 30 frames.
  const double end = game.clock().Now() + seconds - 1e-9;
  while (game.clock().Now() < end) game.Frame(1.0 / 60);
}

// The list is built on the first call and lives until the program ends, so references to its
// scenes stay valid.
const std::vector<Scene>& AllScenes() {
  static const std::vector<Scene> scenes = {
      {"loading", Loading, {"Title"}},
      {"lobby", Lobby, {"Txt_MyCoins"}},
      {"table-idle", TableIdle, {"Txt_Credit", "Txt_TotalBet"}},
      {"table-running", TableRunning, {"Txt_Credit", "Txt_TotalBet"}},
      {"table-win", TableWin, {"Txt_Credit", "Txt_WinScore"}, true},
      {"table-train", TableTrain, {"Txt_Credit", "Txt_WinScore"}, true},
      {"gamble", Gamble, {"Txt_WinScore", "Txt_BigSmall"}, true},
      {"happy-party", HappyParty, {}, true},
      {"bonus-round", BonusRound, {"Txt_WinScore", "Txt_Time", "Txt_Rate"}, true},
      {"bonus-payout", BonusPayout, {"Txt_HappyWin"}, true},
      {"table-turbo", TableTurbo, {"Txt_Credit", "Txt_TotalBet"}},
      {"table-stake-hint", StakeHint, {"Txt_Hint"}},
      {"gamble-history", GambleHistory, {"Txt_WinScore", "Txt_History_0", "Txt_History_6"}, true},
      {"exit-prompt", ExitPrompt, {"Tx_Note"}},
      {"summary", Summary, {}},
      {"free-chip-offer", FreeChipOffer, {"Tx_Note"}},
      {"mission-reward", MissionReward, {"Tx_Note"}},
      {"mission-ad", MissionAd, {}},
      {"paytable", PayTable, {"Txt_PayPays_1", "Txt_PayLamps_8", "Txt_PayReturn"}},
      {"fish-room", FishRoom, {"Txt_Credit"}},
      {"fish-shop", FishShop, {}},
      {"fish-confirm", FishConfirm, {"DoBuy_Txt"}},
      {"lobby-reward-video", NoAdVideo, {}},
      {"lobby-no-video", NoAdVideo, {"Tx_Note"}, false, "none"},
      {"fish-no-video", FishNoVideo, {"Tx_Note"}, false, "none"},
  };
  return scenes;
}

// Returns the game standing at the wanted screen, owned by the caller, or null when no seed led
// there.
std::unique_ptr<zedi::Game> Reach(const Scene& scene, bool english, int max_seeds) {
  // A scene that does not depend on luck gets one try, with seed 1; the others go through the
  // seeds in order.
  if (!scene.lucky) max_seeds = 1;
  for (int seed = 1; seed <= max_seeds; ++seed) {
    zedi::GameOptions o;
    o.seed = static_cast<uint64_t>(seed);
    o.ads_mode = scene.ads_mode;
    o.language = english ? host::Language::kEnglish : host::Language::kChineseTraditional;
    auto game = std::make_unique<zedi::Game>(o);
    // This setting is static and outlives a game, so it is set again for each one before the scene
    // is played.
    GsData::LanguageMode = english ? 1 : 0;
    // A game that misses its scene is destroyed at the end of this round, before the next seed
    // gets a new one.
    if (scene.play(*game)) return game;
  }
  return nullptr;
}

}  // namespace screens
