/*
 * Plays the game at random from a seed and audits it after each frame. Step lets either the
 * deliberate sequence or a random action have the frame, advances the game by a sixtieth of a
 * second, then calls Check. CheckTable rebuilds what the player should own from the transitions in
 * the game's log and the numbers on screen. CheckStates relies on the at_table_ that CheckTable
 * has just set, so it must run after it. The table's flow state, total bet and credit are static
 * members of the game's classes and are read directly. A broken check becomes a line in faults_
 * and play goes on.
 */
#include "tests/support/monkey.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fmt/format.h>
#include <string_view>

#include "app/game_state.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/input.h"
#include "host/log.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

namespace zedi::testing {
namespace {

namespace flow = table::flow;

constexpr int64_t kCreditMax = 2147483647;
// The ledger adds this and the video reward as fixed amounts, without reading them from a screen,
// so they must match what the game pays.
constexpr int64_t kMissionReward = 1000;
constexpr int64_t kVideoReward = 3000;
// The root's name in the world, without the "Prefabs/" that first_screen carries.
constexpr const char* kTableScreen = "PlayZeDi_UI02";

// Membership tells the table's log lines from those of other flows, so a new table state must be
// added here or a move to it becomes a fault. Keep the size in step with the list: surplus slots
// would be empty names, and an empty state would then pass as known.
constexpr std::array<std::string_view, 21> kTableStates = {
    flow::kInit,      flow::kIni,        flow::kPlay,       flow::kRunLight,    flow::kCompare,
    flow::kCompare1,  flow::kCompare2,   flow::kCompareOk,  flow::kCompareOk1,  flow::kAddWinScore,
    flow::kAutoPlayDelay, flow::kDodevIvuz0, flow::kDodevIvuz, flow::kDodevIvuzOk, flow::kAdsCnt,
    flow::kAdsCnt01,  flow::kAdsCnt02,   flow::kGoLobby,    flow::kWaitShowAds, flow::kGoLobby01,
    flow::kExitGame};

// States that wait for the player (or for the bonus round, which keeps its own time).
constexpr std::array<std::string_view, 6> kWaitingStates = {flow::kInit, flow::kPlay, flow::kCompare,
                                                            flow::kAdsCnt, flow::kWaitShowAds, flow::kDodevIvuz};

// The states in which the win meter still holds points owed to the player.
constexpr std::array<std::string_view, 6> kMeterOwedStates = {flow::kCompare,   flow::kCompare1,   flow::kCompare2,
                                                              flow::kCompareOk, flow::kCompareOk1, flow::kAddWinScore};

// kGoLobby is left out of the summary states below, because the meter still shows the credit in
// memory at that point.
constexpr std::array<std::string_view, 4> kLeavingStates = {flow::kGoLobby, flow::kWaitShowAds, flow::kGoLobby01,
                                                           flow::kExitGame};
// Leaving, once the summary has been shown.
constexpr std::array<std::string_view, 3> kSummaryStates = {flow::kWaitShowAds, flow::kGoLobby01, flow::kExitGame};

template <size_t N>
bool In(const std::array<std::string_view, N>& set, std::string_view s) {
  return std::find(set.begin(), set.end(), s) != set.end();
}

bool IsTableState(std::string_view s) { return In(kTableStates, s); }

// Digits on a meter ("+1200" on the bonus banner); nullopt for anything else.
std::optional<int64_t> Number(std::string_view text) {
  // std::from_chars refuses a leading plus, so it is cut off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // The bonus banner adds its multiplier after the amount: "+120 (x3)".
  if (const auto note = text.find(" (x"); note != std::string_view::npos && text.back() == ')') text = text.substr(0, note);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must have been used up: "+120 (x3)" arrives here as "120" and passes, while
  // "12a" stops at the letter and gives nullopt. A number too large for 64 bits sets ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Looked up again at each use, since the table may go between frames; a root already marked
// destroyed counts as no table.
PlayZeDiGame02* Table(host::World& world) {
  host::Object* root = world.Find(kTableScreen);
  return root && !root->destroyed() ? root->Get<PlayZeDiGame02>() : nullptr;
}

}  // namespace

Monkey::Monkey(Game& game, MonkeyOptions options)
    : game_(game), options_(options), dice_(options.seed) {
  // Saves and log lines from before the monkey was made are taken as seen, so they are not checked
  // or counted.
  last_save_count_ = game_.prefs().SaveCount();
  log_seen_ = game_.log().Lines().size();
  next_deliberate_ = game_.clock().Now() + options_.liveness_every;
}

void Monkey::Run(int64_t frames) {
  for (int64_t i = 0; i < frames; ++i) Step();
}

void Monkey::Step() {
  host::World& world = game_.world();
  if (OpenScreen(world).empty()) game_.Open(options_.first_screen);
  if (!PlayDeliberately()) Act();
  game_.Frame(1.0 / 60);
  // Counted before the checks, so faults of the first frame read "frame 1".
  ++figures_.frames;
  Check();
}

// ---- the player

void Monkey::Act() {
  host::World& world = game_.world();
  host::Input& input = game_.input();
  // Letting go is rolled before act_chance, so a hold lasts about 20 calls and a touch about 4,
  // however seldom the player acts.
  if (holding_ && dice_.Range(0, 20) == 0) {
    world.ReleaseHeld();
    holding_ = false;
  }
  if (touching_ && dice_.Range(0, 4) == 0) {
    input.PointerUp(input.TouchPosition());
    touching_ = false;
  }
  if (dice_.RangeF(0, 1) >= options_.act_chance) return;

  // Click and Press take names, so a button is listed only if a search for its name gives this
  // very object.
  std::vector<std::string> visible;
  for (host::Object* o : world.DrawOrder()) {
    host::Button* b = o->Get<host::Button>();
    if (b && world.FindVisibleButton(o->name()) == b) visible.push_back(o->name());
  }
  // Of 20 equal outcomes, 15 tap, 3 touch and 2 hold. A case that cannot apply falls to the next:
  // with no button visible a pick of 4 starts a touch, and with a touch already down a pick of 16
  // tries a hold.
  const int pick = dice_.Range(0, 20);
  if (pick < 15 && !visible.empty()) {
    const std::string& name = visible[static_cast<size_t>(dice_.Range(0, static_cast<int>(visible.size())))];
    world.Click(name);
    ++figures_.taps;
    ++figures_.buttons[name];
  } else if (pick < 18 && !touching_) {
    const host::Vec2 size = input.ScreenSize();
    input.PointerDown({dice_.RangeF(0, size.x), dice_.RangeF(0, size.y)});
    touching_ = true;
    ++figures_.touches;
  } else if (!holding_ && !visible.empty()) {
    holding_ = world.Press(visible[static_cast<size_t>(dice_.Range(0, static_cast<int>(visible.size())))]);
    // A press that did not take leaves holding_ false and adds 0.
    figures_.holds += holding_;
  }
}

// ---- liveness: a deliberate player at the table

bool Monkey::PlayDeliberately() {
  // A play begins once it is due and a table is open. It ends on a new spin, on a closing table or
  // too little credit, or at the time limit; only the last is a fault. The first two give the
  // frame back to Act.
  host::World& world = game_.world();
  const double now = game_.clock().Now();
  PlayZeDiGame02* table = Table(world);
  if (!deliberate_) {
    if (now < next_deliberate_ || !table) return false;
    deliberate_ = true;
    deliberate_since_ = now;
    deliberate_frame_ = figures_.frames;
    deliberate_spins_ = figures_.spins;
    ++figures_.liveness_probes;
    // Act does not run while a play has the frame, so nothing else would release a random hold or
    // touch left over from it.
    if (holding_) world.ReleaseHeld();
    if (touching_) game_.input().PointerUp(game_.input().TouchPosition());
    holding_ = touching_ = false;
  }
  // CheckTable counts spins after the frame, so a start pressed in one call is seen in the next at
  // the earliest. Testing this before the credit lets a spin that took the last points still count
  // as a success.
  if (figures_.spins > deliberate_spins_) {
    ++figures_.liveness_spins;
    EndDeliberatePlay();
    return false;
  }
  // Not a locked table: it is closing, or the player cannot pay the smallest stake.
  const std::string& state = PlayZeDiGame02::PlayFlow_A;
  if (!table || In(kLeavingStates, state) || CreditInMemory(world) < ZeDiData02::ZeDiSData.CO_OneBet) {
    ++figures_.liveness_dropped;
    EndDeliberatePlay();
    return false;
  }
  if (now - deliberate_since_ > options_.liveness_limit) {
    Fault(fmt::format("liveness: {:.0f} s of deliberate play at the table (from frame {}) brought no spin: state {}, "
                      "total bet {}, auto-play {}, credit {}",
                      now - deliberate_since_, deliberate_frame_, state, PlayZeDiGame02::TotalBet,
                      table->IsAutoPlay ? "on" : "off", CreditInMemory(world)));
    // Puts the next play a full interval away, so a stuck table gives one fault per attempt and
    // not one per frame.
    EndDeliberatePlay();
    return true;
  }
  // One press every few frames, so that each has shown its effect before the next.
  if ((figures_.frames - deliberate_frame_) % 6 == 0) DeliberatePress(*table);
  return true;
}

// Runs on frames 0, 6, 12 and so on of a play, and takes one step toward a spin each time. The
// steps go from whatever lies on top down to the table itself, and each || chain stops at the
// first button that takes the click.
void Monkey::DeliberatePress(PlayZeDiGame02& table) {
  host::World& world = game_.world();
  // Counts a tap only if the click landed, whereas Act counts each attempt.
  auto press = [&](const char* name) {
    if (!world.Click(name)) return false;
    ++figures_.taps;
    ++figures_.buttons[name];
    return true;
  };
  // Whatever covers the table first: an ad, the pay table, a message box (never the leave prompt's Yes).
  if (press("BTN_AdClose") || press("BTN_AdSkip") || press("BTN_PayTableClose")) return;
  // If none of the box's buttons takes the click, the steps below still run.
  if (table.Tip && table.Tip->ActiveInHierarchy()) {
    const bool leave_prompt = table.Js_Tip && table.Js_Tip->Go_Mode == Cs_MsgTip::kGoLobby;
    if (press("MyBTN_OK") || press("MyBTN_NO") || (!leave_prompt && press("MyBTN_GO"))) return;
  }
  if (world.Find("DodevIvuz_UI")) {
    // A round opened under auto-play says "Tap to start" and waits for a touch; a tap is down, then up.
    host::Input& input = game_.input();
    const host::Object* tap = world.Find("Txt_TapToStart");
    // Down and up fall in separate calls, so the touch stays down for six frames before it is let
    // go.
    if (touching_) {
      input.PointerUp(input.TouchPosition());
      touching_ = false;
    } else if (tap && tap->ActiveInHierarchy()) {
      input.PointerDown({240, 500});
      touching_ = true;
      ++figures_.touches;
    }
    press("BTN_Exit");  // the round ends on its own time
    return;
  }
  const std::string& state = PlayZeDiGame02::PlayFlow_A;
  // This state waits for the player; without the press the table would stay here until the time
  // limit.
  if (state == flow::kCompare) {
    press("BTN_WinScore");
    return;
  }
  if (state != flow::kPlay) return;  // the table is busy: wait
  const int64_t total = PlayZeDiGame02::TotalBet;
  if (table.IsAutoPlay) {
    if (total == 0) press("MyBtn_AutoIng");  // auto-play with a bet spins by itself
    return;
  }
  // With a credit of 50, a stake of 80 goes to BTN_BetAll, a stake of 0 to BTN_Bet_0 and a stake
  // of 30 to BTN_Start. The unaffordable stake is dealt with first, as it must be gone before a
  // start.
  if (total > CreditInMemory(world)) press("BTN_BetAll");  // fills, then clears a full table
  else if (total == 0) press("BTN_Bet_0");
  else press("BTN_Start");
}

// The interval runs from the end of a play: with the defaults, one that begins at 600 s and times
// out at about 780 s puts the next at about 1380 s.
void Monkey::EndDeliberatePlay() {
  deliberate_ = false;
  next_deliberate_ = game_.clock().Now() + options_.liveness_every;
}

// ---- the checks

void Monkey::Fault(std::string what) {
  // Capped so that a check failing on every frame cannot grow the list without end; the fault
  // count in Summary therefore stops at 50 as well.
  if (faults_.size() < 50) faults_.push_back(fmt::format("frame {}: {}", figures_.frames, what));
}

void Monkey::Check() {
  host::World& world = game_.world();
  const std::string screen = OpenScreen(world);
  const int64_t credit = CreditInMemory(world);
  if (credit < 0 || credit > kCreditMax) Fault(fmt::format("credit {} on {} is out of range", credit, screen));
  CheckTable(screen);
  CheckStates();
  CheckSaves();
  CheckOrphans(screen);
  screen_ = screen;
}

void Monkey::CheckOrphans(const std::string& screen) {
  host::World& world = game_.world();
  for (host::Object* root : world.Roots()) {
    if (!world.OwnerLost(*root)) continue;
    // An orphan may live for many frames, so its id is kept and it is reported once.
    if (std::find(orphans_seen_.begin(), orphans_seen_.end(), root->id()) != orphans_seen_.end()) continue;
    orphans_seen_.push_back(root->id());
    // Lists objects that still have enabled components, as a hint to what keeps running. The
    // length is tested before each addition, so the text can run a little past 160 characters, and
    // an object with two such components appears twice.
    std::string flows;
    for (host::Object* o : root->Descendants(true))
      for (const auto& c : o->components())
        if (c->enabled && o->ActiveInHierarchy() && flows.size() < 160)
          flows += flows.empty() ? o->name() : ", " + o->name();
    Fault(fmt::format("orphan: {} lives on after the screen that made it has gone (now on {}; live: {})", root->name(),
                      screen, flows.empty() ? "nothing" : flows));
  }
}

// Keeps ledger_, what the player should own, and compares it with the credit plus the points owed
// on the meter. From 100, a stake of 30 leaves 70; a win of 60 makes it 130 while the credit is
// still 70 and the meter shows 60. Collecting moves points from meter to credit and leaves the
// ledger alone.
void Monkey::CheckTable(const std::string& screen) {
  host::World& world = game_.world();
  PlayZeDiGame02* table = Table(world);
  const bool at_table = table != nullptr;

  // Every transition the table logged this frame, in order.
  const auto& lines = game_.log().Lines();
  // A list shorter than the index means that old lines were dropped, reckoned here as half the
  // limit: with a limit of 1000, an index of 1000 becomes 500. The min keeps the unsigned index
  // from wrapping below zero.
  if (lines.size() < log_seen_) log_seen_ -= std::min(log_seen_, host::Log::Options{}.capture_limit / 2);
  std::vector<std::pair<std::string, std::string>> moves;
  // Lines are used up even with no table open, so a later visit does not replay old moves.
  for (; log_seen_ < lines.size(); ++log_seen_) {
    const std::string& line = lines[log_seen_];
    const size_t arrow = line.find("-->");
    if (arrow == std::string::npos) continue;
    std::string from = line.substr(0, arrow), to = line.substr(arrow + 3);
    // One known end is enough to keep a line, so a move from a known state to an unknown one is
    // reported below.
    if (!IsTableState(from) && !IsTableState(to)) continue;  // the ring's and other flows' lines
    if (!IsTableState(to)) Fault(fmt::format("the table went from {} to the unknown state \"{}\"", from, to));
    moves.emplace_back(std::move(from), std::move(to));
  }

  // Must be worked out before at_table_ is set; it is true on the first frame of a visit only.
  const bool visit_starts = at_table && !at_table_;
  if (!at_table) {
    if (at_table_) {
      // Left: what the player owned at the table must be what the store now holds.
      leaving_check_ = true;
      // The stake of a called-off spin left the ledger when the ring started, so it is added back
      // here: a ledger of 70 and a refund of 30 mean that the store must hold 100.
      left_with_ = ledger_ + refund_;
      refund_ = 0;
      leaving_owes_meter_ = false;
    }
    // Waits until another screen is up. If the table returns first, the flag stays set and the
    // opening balance of the new visit is checked instead.
    if (leaving_check_ && !screen.empty() && screen != kTableScreen) {
      const int64_t stored = ReadStoredCredit();
      if (stored != left_with_)
        Fault(fmt::format("left the table owning {} but the store holds {} (now on {})", left_with_, stored, screen));
      leaving_check_ = false;
    }
    at_table_ = false;
    return;
  }
  at_table_ = true;

  // A missing label or unreadable text is a fault and counts as 0, so a ledger fault may follow in
  // the same frame.
  auto shown = [&](host::Text* t, const char* what) -> int64_t {
    const auto n = t ? Number(t->text) : std::nullopt;
    if (!n) Fault(fmt::format("{} shows \"{}\", not a number", what, t ? t->text : "<none>"));
    return n.value_or(0);
  };
  const int64_t before_moves = ledger_;
  for (const auto& [from, to] : moves) {
    if (to == flow::kRunLight) {
      // Taken from the label and not from TotalBet, so a label that shows the wrong stake also
      // upsets the ledger.
      const int64_t stake = shown(table->Txt_TotalBet, "the total stake");
      ledger_ -= stake;
      stake_ = stake;
      figures_.staked += stake;
      ++figures_.spins;
    } else if (from == flow::kRunLight && to == flow::kCompare) {
      // The win enters the ledger as soon as it shows, and meter_ keeps it as the base for
      // measuring a gamble.
      meter_ = shown(table->Txt_WinScore, "the win meter");
      ledger_ += meter_;
    } else if (from == flow::kCompareOk && (to == flow::kCompareOk1 || to == flow::kIni)) {
      // Only the change counts, as the old win is already in the ledger: from 60, a meter at 120
      // adds 60 and a meter at 0 takes 60 away.
      const int64_t after = shown(table->Txt_WinScore, "the win meter");
      ledger_ += after - meter_;
      meter_ = after;
      ++figures_.gambles;
    } else if (from == flow::kCompare && to == flow::kAddWinScore) {
      // The ledger has held these points since they showed on the meter, so adding them again
      // would count them twice.
      figures_.collected += meter_;
    } else if (from == flow::kDodevIvuzOk && to == flow::kAddWinScore) {
      // The bonus is new to the ledger. Number drops the multiplier note, so "+120 (x3)" adds 120.
      const int64_t paid = shown(table->Txt_HappyWin, "the bonus banner");
      ledger_ += paid;
      figures_.bonus_paid += paid;
    } else if (to == flow::kGoLobby && In(kMeterOwedStates, from)) {
      leaving_owes_meter_ = true;  // the meter's points stay owed while the table closes
    } else if (from == flow::kRunLight && to == flow::kGoLobby) {
      // Left before the ring stopped: the spin is called off and the store gives its stake back.
      refund_ = stake_;
      ++figures_.called_off;
    } else if (from == flow::kIni && to == flow::kAdsCnt) {
      ledger_ += kMissionReward;
      ++figures_.missions;
    }
  }
  // A rewarded video shows its notice as it pays.
  const bool reward_shown = table->Tip && table->Tip->ActiveInHierarchy() && table->Js_Tip &&
                            table->Js_Tip->Tx_Note && table->Js_Tip->Tx_Note->text == tip_messages::RewardChips().text;
  // Pays once, as the notice comes up; without the flag from the last frame, a notice shown for 60
  // frames would add 180000.
  if (reward_shown && !reward_shown_) {
    ledger_ += kVideoReward;
    ++figures_.rewards;
  }
  reward_shown_ = reward_shown;

  const std::string& state = PlayZeDiGame02::PlayFlow_A;
  // The closing states also occur with no win pending, so there the meter counts only if the flag
  // was set on the way out.
  const bool owing = In(kMeterOwedStates, state) || (leaving_owes_meter_ && In(kLeavingStates, state));
  const int64_t owed = owing ? shown(table->Txt_WinScore, "the win meter") : 0;
  const int64_t credit = ZeDiData02::MyZeDiMa.Credit;
  if (visit_starts) {
    // The visit's opening balance is what the table loaded, before this frame's events
    // (its first frame may already pay the spin mission).
    ++figures_.table_visits;
    // This frame's events are already in the credit and are taken out again: a credit of 1500 with
    // nothing owed, after a mission reward of 1000, means that the visit opened with 500.
    const int64_t opened_with = credit + owed - (ledger_ - before_moves);
    if (leaving_check_ && opened_with != left_with_)
      Fault(fmt::format("the table was left owning {} but came back with {}", left_with_, opened_with));
    leaving_check_ = false;
    // Each visit starts from the game's own figures, so the comparison below can first fail on the
    // second frame.
    ledger_ = credit + owed;
    meter_ = 0;
  }
  if (ledger_ != credit + owed)
    Fault(fmt::format("ledger {} but the credit is {} with {} on the meter (state {})", ledger_, credit, owed, state));
  // A table beneath a full-screen ad is paused: its meter shows what it showed before. Once
  // the summary is up, it shows the stored credit the lobby will open with.
  const int64_t meter = In(kSummaryStates, state) ? ReadStoredCredit() : credit;
  if (table->Txt_Credit && !game_.world().PausedBeneathModal(table->object()) && table->Txt_Credit->text != std::to_string(meter))
    Fault(fmt::format("the credit meter shows {} for a credit of {} (state {})", table->Txt_Credit->text, meter, state));
  figures_.ledger = ledger_;
}

void Monkey::CheckStates() {
  const std::string& state = PlayZeDiGame02::PlayFlow_A;
  const double now = game_.clock().Now();
  if (!IsTableState(state)) Fault(fmt::format("the table is in the unknown state \"{}\"", state));
  // The timer restarts on a new state and on each frame away from the table, so only an unbroken
  // stay at an open table counts.
  if (state != state_ || !at_table_) {
    state_ = state;
    state_since_ = now;
    return;
  }
  // kExitGame is held to 31 game seconds whatever stuck_limit says.
  const double limit = state == flow::kExitGame ? 31 : options_.stuck_limit;
  if (!In(kWaitingStates, state) && now - state_since_ > limit) {
    Fault(fmt::format("the table has been in {} for {:.0f} s", state, now - state_since_));
    state_since_ = now;  // one fault per stretch
  }
}

void Monkey::CheckSaves() {
  host::Prefs& prefs = game_.prefs();
  // The file is read only when the count has changed, so several saves within one frame are
  // checked as one. A store without a file has nothing to read back.
  if (prefs.SaveCount() == last_save_count_ || !prefs.Persistent()) return;
  last_save_count_ = prefs.SaveCount();
  ++figures_.saves_checked;
  const std::map<std::string, std::string> file = ReadStoreFile(prefs.Path());
  for (const char* key : {"Korvisa_Credit", "TrainLight_Cnt", "Ads_cnt", "MyFish"}) {
    // Takes the same form as ReadStoreFile gives, so a changed type fails too: "int 5" is not
    // "text 5". A key missing on both sides passes.
    std::string held = "<missing>";
    if (auto i = prefs.GetInt(key)) held = "int " + std::to_string(*i);
    else if (auto s = prefs.GetString(key)) held = "text " + *s;
    const auto it = file.find(key);
    const std::string read = it == file.end() ? "<missing>" : it->second;
    if (read != held) Fault(fmt::format("after a save {} reads back as {} but the game holds {}", key, read, held));
  }
  // Now and then a second player starts on the same folder: it must be refused untouched.
  // (A browser's file system has no file locks: there the page refuses a second tab with a
  // Web Lock before the game starts.)
#ifdef __EMSCRIPTEN__
  return;
#endif
  // Goes on at the 1st, 51st, 101st checked save and so on.
  if (figures_.saves_checked % 50 != 1) return;
  host::Prefs second;
  const auto opened = second.Open(std::filesystem::path(prefs.Path()).parent_path().string(), nullptr);
  // Being refused for a reason other than the lock is a fault too.
  if (opened.ok || !opened.locked) Fault(fmt::format("a second player on the data folder was not refused: {}", opened.error));
  if (ReadStoreFile(prefs.Path()) != file) Fault("a refused second player changed the store");
}

int64_t Monkey::ReadStoredCredit() const {
  if (!game_.prefs().Persistent()) return game_.prefs().GetInt("Korvisa_Credit").value_or(-1);
  const auto file = ReadStoreFile(game_.prefs().Path());
  const auto it = file.find("Korvisa_Credit");
  // rfind from position 0 tests for the prefix, so a credit stored as text gives -1. That lies
  // outside the credit's range and cannot match a valid balance.
  if (it == file.end() || it->second.rfind("int ", 0) != 0) return -1;
  return Number(std::string_view(it->second).substr(4)).value_or(-1);
}

std::map<std::string, std::string> ReadStoreFile(const std::string& path) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  // A separate read-only connection sees what was written to the file, not what the game holds in
  // memory.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr);
    // A failed prepare leaves st null, so a file without the table gives an empty map.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // The type is asked for before the text, because sqlite3_column_text may convert the value
      // and leave its type undefined.
      const bool is_int = sqlite3_column_type(st, 1) == SQLITE_INTEGER;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, is_int ? 1 : 2));
      out[key ? key : ""] = (is_int ? "int " : "text ") + std::string(text ? text : "");
    }
    sqlite3_finalize(st);
  }
  // SQLite usually hands out a handle even when opening fails, so the close stands outside the if;
  // closing null does nothing.
  sqlite3_close(db);
  return out;
}

std::string Monkey::Summary() const {
  const MonkeyFigures& f = figures_;
  return fmt::format(
      "frames={} game_seconds={:.0f} taps={} touches={} holds={} spins={} staked={} collected={} gambles={} "
      "bonus_paid={} missions={} rewards={} called_off={} table_visits={} saves_checked={} liveness={}/{} (dropped {}) "
      "ledger={} faults={}",
      f.frames, f.frames / 60.0, f.taps, f.touches, f.holds, f.spins, f.staked, f.collected, f.gambles, f.bonus_paid,
      f.missions, f.rewards, f.called_off, f.table_visits, f.saves_checked, f.liveness_spins, f.liveness_probes,
      f.liveness_dropped, f.ledger, faults_.size());
}

}  // namespace zedi::testing
