// A kill at every commit. Scripted playthroughs play every kind of decision (spins, a gamble, a
// bonus round, the spin mission, free-chip rewards, a purchase, leaving mid-ring and
// mid-gamble, closing on several screens). A reference run records what the file holds after
// each commit and checks it against a ledger kept from the script alone. Then, for every
// commit N, a child process plays the same playthrough and dies (_exit, nothing flushed or torn
// down) just before commit N and, again, just after it; the file must hold exactly what the
// reference held after commit N-1 or N, and a new start on it must load that credit and pay
// nothing twice.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ads/AdmobInfo.h"
#include "ads/VideoAdsInfo.h"
#include "app/game.h"
#include "app/game_state.h"
#include "host/app.h"
#include "bonus/PlayFishUI.h"
#include "content/templates/fish_room_ui.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/PlayZeDiGame02.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::TempDir;
using Moment = host::Prefs::CommitMoment;

constexpr int kStartCredit = 10000;
constexpr int kMission = 1000, kReward = 3000;
constexpr const char* kNoFish = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// What the player owns, as the file holds it.
struct Owned {
  int credit = 0;
  std::string fish;  // "" when there is none yet
  bool operator==(const Owned&) const = default;
};
std::string Show(const Owned& o) { return fmt::format("credit {} fish \"{}\"", o.credit, o.fish); }

Owned ReadOwned(const std::string& file) {
  return {host::Prefs::ReadStoredInt(file, "Korvisa_Credit").value_or(-1),
          host::Prefs::ReadStoredText(file, "MyFish").value_or("")};
}

// One run of a playthrough's game on a data folder, driven as a player would.
class Player {
 public:
  explicit Player(const std::string& dir) {
    zedi::GameOptions o;
    o.data_dir = dir;
    o.scripted_random = true;
    o.ads_mode = "none";  // rewards come by their flags; no interstitial to wait on
    game_ = std::make_unique<zedi::Game>(o);
    std::string error;
    opened_ = game_->OpenStore(&error);
  }
  bool opened() const { return opened_; }
  zedi::Game& game() { return *game_; }
  host::ScriptedRandom& random() { return *game_->scripted(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      const int64_t frame = game_->world().FramesRun();
      if (commits_by_frame) commits_by_frame->push_back(game_->prefs().CommitCount());
      if (frame == signal_at) CloseOnSignal();
      game_->Frame(1.0 / 60);
    }
  }
  // A SIGTERM before that frame: the frame loop sees the quit and closes the game, then the
  // process ends at once.
  int64_t signal_at = -1;
  std::vector<int>* commits_by_frame = nullptr;  // the reference: commits made before each frame
  bool Until(const std::function<bool()>& done, int limit = 6000) {
    for (int i = 0; i < limit && !done(); ++i) Frames();
    return done();
  }
  bool UntilState(const std::string& s, int limit = 6000) { return Until([&] { return State() == s; }, limit); }
  bool Click(const std::string& name) { return game_->world().Click(name); }
  bool Close() {  // the game closed as a window close or a signal closes it
    game_->SaveOnQuit();
    return true;
  }
  void CloseOnSignal() {
    host::CatchQuitSignals();
    std::raise(SIGTERM);
    if (!game_->app().QuitRequested()) ::_exit(5);
    game_->SaveOnQuit();
    std::fflush(nullptr);
    ::_exit(0);
  }
  const std::string& State() const { return PlayZeDiGame02::PlayFlow_A; }
  PlayZeDiGame02* Table() {
    host::Object* o = game_->world().Find("PlayZeDi_UI02");
    return o ? o->Get<PlayZeDiGame02>() : nullptr;
  }
  Ani_ZeDiOpen02* Ring() {
    host::Object* o = game_->world().Find("PlayZeDi_UI02");
    return o ? o->Get<Ani_ZeDiOpen02>() : nullptr;
  }
  bool Screen(const char* name) { return zedi::OpenScreen(game_->world()) == name; }

  bool OpenTable() {
    if (!game_->Open("Prefabs/PlayZeDi_UI02")) return false;
    Frames(2);
    return State() == "PA_Play";
  }
  // Stakes `stake` on slot 0 (over the remembered stake) and starts a spin that stops on `lamp`.
  bool Spin(int lamp, int stake = 0) {
    for (int i = 0; i < stake; ++i)
      if (!Click("BTN_Bet_0")) return false;
    random().Clear();
    random().Push({9, 100, 20, lamp, 0, 0});
    return Click("BTN_Start") && State() == "PA_RunLight";
  }
  bool RingStopped() { return Until([&] { return State() != "PA_RunLight"; }); }
  bool Leave() {
    if (!Table()) return false;
    Table()->BTN_GameExit();  // as Esc asks: a bonus round covers the button
    if (!Click("MyBTN_GO")) return false;
    Frames(2);
    return Click("Fun_Btn_Next") && Until([&] { return Screen("GameMenu"); }, 600);
  }

 private:
  std::unique_ptr<zedi::Game> game_;
  bool opened_ = false;
};

// A step of a playthrough: what the player does, and what the ledger says it decides.
struct Step {
  std::string name;
  std::function<bool(Player&)> play;
  std::function<void(Owned&)> decide;  // nullptr: decides nothing that is owned
};

struct Playthrough {
  std::string name;
  std::vector<std::pair<std::string, int>> seed;  // the store before the game starts
  std::vector<Step> steps;
};

const int kFishPrice = content::kFishPrices[2];

std::vector<Playthrough> Playthroughs() {
  auto none = nullptr;
  // A store whose mission is not yet due, with a train counter far from forcing.
  const std::vector<std::pair<std::string, int>> kPlainStore = {{"Korvisa_Credit", kStartCredit}, {"TrainLight_Cnt", 50}, {"Ads_cnt", 20}};
  auto add = [](int amount) { return [amount](Owned& o) { o.credit += amount; }; };
  Playthrough table{"table", {{"Korvisa_Credit", kStartCredit}, {"TrainLight_Cnt", 50}, {"Ads_cnt", 3}}, {}};
  table.steps = {
      {"open the table", [](Player& p) { return p.OpenTable(); }, none},
      {"a spin wins 100 on 50", [](Player& p) { return p.Spin(1, 50) && p.RingStopped() && p.State() == "PA_Compare"; },
       add(-50 + 100)},
      {"a won gamble doubles the meter", [](Player& p) {
         p.random().Clear();
         p.random().Push({0, 7});
         return p.Click("BTN_Big") && p.UntilState("PA_Compare_OK1") && p.UntilState("PA_Compare");
       }, add(100)},
      {"collect", [](Player& p) { return p.Click("BTN_WinScore") && p.UntilState("PA_Play"); }, none},
      {"a lost spin", [](Player& p) { return p.Spin(2) && p.RingStopped(); }, add(-50)},
      {"the spin mission pays", [](Player& p) { return p.UntilState("PA_Ads_cnt", 5); }, add(kMission)},
      {"the mission's notice answered", [](Player& p) { return p.Click("MyBTN_OK") && p.UntilState("PA_Play"); },
       none},
      {"a free-chip video pays", [](Player& p) {
         AdmobInfo::IsVideoShowed = "Show_Ok";
         p.Frames(1);
         return p.Click("MyBTN_OK");
       }, add(kReward)},
      {"a spin onto the bonus lamp", [](Player& p) {
         if (!p.Spin(6) || !p.Until([&] { return p.Ring() && p.Ring()->OpenFlow_PB == "PB_RunLight_OK"; })) return false;
         p.random().Clear();
         p.random().Push({3, 12, 12, 1});  // x3, music, fast steps, target set: drawn as the ring stops
         return p.RingStopped() && p.State() == "PA_DodevIvuz_0";
       }, add(-50)},
      {"the bonus round plays until its time runs out", [](Player& p) {
         if (!p.UntilState("PA_DodevIvuz") || !p.Until([&] { return p.Screen("DodevIvuz_UI") && PlayFishUI::Bullet_Cnt > 0; }))
           return false;
         PlayFishUI::WinScore = 40;
         PlayFishUI::Bullet_Cnt = 1;
         if (!p.Until([&] { return PlayFishUI::Bullet_Cnt == 0; })) return false;
         p.Frames(2);
         return true;
       }, add(120)},
      {"its EXIT, the count", [](Player& p) { return p.Click("BTN_Exit") && p.UntilState("PA_Play"); }, none},
      {"left while the ring runs", [](Player& p) { return p.Spin(1) && p.Leave(); }, none},
      {"closed in the lobby", [](Player& p) {
         return p.Close();
       }, none},
  };

  Playthrough shop{"gamble left, then the fish room", kPlainStore, {}};
  shop.steps = {
      {"open the table", [](Player& p) { return p.OpenTable(); }, none},
      {"a spin wins 40 on 20", [](Player& p) { return p.Spin(1, 20) && p.RingStopped(); }, add(-20 + 40)},
      {"left while a gamble's lights run", [](Player& p) {
         p.random().Clear();
         p.random().Push({0, 7});
         return p.Click("BTN_Big") && p.State() == "PA_Compare_1" && p.Leave();
       }, none},
      {"to the fish room", [](Player& p) { return p.Click("BTN_FishRoom") && p.Until([&] { return p.Screen("FishRoomUI"); }, 60); },
       none},
      {"a fish bought", [](Player& p) {
         p.Frames(2);
         return p.Click("Fun_BTN_Buy") && p.Click("Fun_Buy02") && p.Click("Fun_Btn_Yes");
       }, [](Owned& o) {
         o.credit -= kFishPrice;
         o.fish = "0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0";
       }},
      {"a free-chip video pays in the room", [](Player& p) {
         VideoAdsInfo::Ads_Flow = "ShowAds_OK";
         p.Frames(2);
         return true;
       }, add(kReward)},
      {"closed in the fish room", [](Player& p) {
         return p.Close();
       }, none},
  };

  Playthrough closing{"closed mid-ring", kPlainStore, {}};
  closing.steps = {
      {"open the table", [](Player& p) { return p.OpenTable(); }, none},
      {"a spin wins 2 on 1", [](Player& p) { return p.Spin(1, 1) && p.RingStopped(); }, add(-1 + 2)},
      {"collect", [](Player& p) { return p.Click("BTN_WinScore") && p.UntilState("PA_Play"); }, none},
      {"closed while the ring runs", [](Player& p) {
         if (!p.Spin(1)) return false;
         p.Frames(10);
         return p.Close();
       }, none},
  };
  Playthrough in_round{"closed in the bonus round", kPlainStore, {}};
  in_round.steps = {
      {"open the table", [](Player& p) { return p.OpenTable(); }, none},
      {"a spin onto the bonus lamp", [](Player& p) {
         if (!p.Spin(6, 5) || !p.Until([&] { return p.Ring() && p.Ring()->OpenFlow_PB == "PB_RunLight_OK"; })) return false;
         p.random().Clear();
         p.random().Push({2, 12, 11, 1});
         return p.RingStopped() && p.State() == "PA_DodevIvuz_0";
       }, add(-5)},
      {"closed while the round's time runs", [](Player& p) {
         if (!p.UntilState("PA_DodevIvuz") || !p.Until([&] { return PlayFishUI::Bullet_Cnt > 0; })) return false;
         PlayFishUI::WinScore = 55;  // not decided: the time has not run out
         p.Frames(30);
         return p.Close();
       }, none},
  };

  Playthrough in_gamble{"closed during a gamble's show", kPlainStore, {}};
  in_gamble.steps = {
      {"open the table", [](Player& p) { return p.OpenTable(); }, none},
      {"a spin wins 60 on 30", [](Player& p) { return p.Spin(1, 30) && p.RingStopped(); }, add(-30 + 60)},
      {"closed while a lost gamble's lights run", [](Player& p) {
         p.random().Clear();
         p.random().Push({0, 2});  // a wrong call: the meter is lost when the show ends
         if (!p.Click("BTN_Small") || p.State() != "PA_Compare_1") return false;
         p.Frames(20);
         return p.Close();
       }, none},
  };
  return {table, shop, closing, in_round, in_gamble};
}

void Seed(const std::string& dir, const Playthrough& s) {
  host::Prefs prefs;
  ASSERT_TRUE(prefs.Open(dir, nullptr).ok);
  for (const auto& [key, value] : s.seed) prefs.SetInt(key, value);
  prefs.SetString("MyFish", kNoFish);
  ASSERT_TRUE(prefs.Save());
}

std::pair<int, int> Counters(const std::string& file) {
  return {host::Prefs::ReadStoredInt(file, "TrainLight_Cnt").value_or(-1), host::Prefs::ReadStoredInt(file, "Ads_cnt").value_or(-1)};
}

// What the reference run saw: the file after each commit (index 0: before the first).
struct Reference {
  std::vector<Owned> after_commit;
  std::vector<std::pair<int, int>> counters;  // the train and mission counters after commit n
  std::vector<bool> mission_paid;   // the ledger holds the mission's reward by commit n
  std::vector<int> ads_cnt;         // the stored counter after commit n
  std::vector<int> commits_by_frame;  // commits made before frame f began
};

// Plays the playthrough; in a child, `kill_at` ends the process at that commit.
int PlayThrough(const Playthrough& s, const std::string& dir, Reference* ref, int kill_at, Moment moment,
                std::string* failure, int64_t signal_at = -1) {
  Player p(dir);
  p.signal_at = signal_at;
  if (ref) p.commits_by_frame = &ref->commits_by_frame;
  if (!p.opened()) {
    *failure = "the store did not open";
    return 1;
  }
  host::Prefs& prefs = p.game().prefs();
  Owned ledger = ReadOwned(prefs.Path());
  bool mission = false;
  if (ref) {
    ref->after_commit = {ledger};
    ref->mission_paid = {false};
    ref->ads_cnt = {prefs.GetInt("Ads_cnt", 0)};
    ref->counters = {Counters(prefs.Path())};
  }
  prefs.SetCommitWatch([&](int n, Moment m) {
    if (n == kill_at && m == moment) {
      std::fflush(nullptr);
      ::_exit(0);
    }
    if (ref && m == Moment::kAfter) {
      ref->after_commit.push_back(ReadOwned(prefs.Path()));
      ref->mission_paid.push_back(mission);
      ref->ads_cnt.push_back(host::Prefs::ReadStoredInt(prefs.Path(), "Ads_cnt").value_or(0));
      ref->counters.push_back(Counters(prefs.Path()));
    }
  });
  for (const Step& step : s.steps) {
    const int before = prefs.CommitCount();
    const Owned owned_before = ledger;
    if (step.name == "the spin mission pays") mission = true;  // its commit carries the reward
    if (!step.play(p)) {
      *failure = fmt::format("{}: the step \"{}\" could not be played (state {})", s.name, step.name, p.State());
      return 1;
    }
    if (step.decide) step.decide(ledger);
    if (!ref) continue;
    const int after = prefs.CommitCount();
    // The file after the step's last commit is the ledger; within the step it is always
    // the ledger before or after the step, never a half of the decision.
    if (ledger != owned_before && after == before) {
      *failure = fmt::format("{}: \"{}\" decided {} but committed nothing", s.name, step.name, Show(ledger));
      return 1;
    }
    for (int n = before + 1; n <= after; ++n) {
      const Owned& held = ref->after_commit.at(n);
      const bool last = n == after;
      if (last ? held != ledger : held != ledger && held != owned_before) {
        *failure = fmt::format("{}: after commit {} (step \"{}\") the file holds {}, the ledger {}", s.name, n,
                               step.name, Show(held), Show(last ? ledger : owned_before));
        return 1;
      }
    }
  }
  return 0;
}

TEST(CommitKillTest, EveryCommitOfEveryPlaythroughSurvivesAKillJustBeforeAndJustAfterIt) {
  int kill_points = 0, mismatches = 0;
  for (const Playthrough& s : Playthroughs()) {
    SCOPED_TRACE(s.name);
    Reference ref;
    {
      TempDir dir;
      Seed(dir.path(), s);
      std::string failure;
      ASSERT_EQ(PlayThrough(s, dir.path(), &ref, -1, Moment::kAfter, &failure), 0) << failure;
    }
    const int commits = static_cast<int>(ref.after_commit.size()) - 1;
    ASSERT_GT(commits, static_cast<int>(s.steps.size()) / 2);
    for (int n = 1; n <= commits; ++n) {
      for (Moment moment : {Moment::kBefore, Moment::kAfter}) {
        const char* when = moment == Moment::kBefore ? "just before" : "just after";
        TempDir dir;
        Seed(dir.path(), s);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          std::string failure;
          const int rc = PlayThrough(s, dir.path(), nullptr, n, moment, &failure);
          if (rc != 0) std::fprintf(stderr, "%s\n", failure.c_str());
          ::_exit(rc == 0 ? 3 : 4);  // the kill never came: the child played differently
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ++kill_points;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "commit " << n << " " << when << ": status " << status;
        const int last = moment == Moment::kBefore ? n - 1 : n;
        const std::string file = dir.path() + "/prefs.sqlite3";
        const Owned held = ReadOwned(file);
        if (held != ref.after_commit[last] || Counters(file) != ref.counters[last]) {
          ++mismatches;
          ADD_FAILURE() << "killed " << when << " commit " << n << ": the file holds " << Show(held) << " counters "
                        << Counters(file).first << "/" << Counters(file).second << ", the ledger "
                        << Show(ref.after_commit[last]) << " counters " << ref.counters[last].first << "/"
                        << ref.counters[last].second;
          continue;
        }
        // A new start: the table loads what the file holds and pays the mission only when
        // its counter is due, never a second time.
        Player again(dir.path());
        ASSERT_TRUE(again.opened());
        ASSERT_TRUE(again.game().Open("Prefabs/PlayZeDi_UI02"));
        again.Frames(2);
        const bool paid = again.State() == "PA_Ads_cnt";
        const bool due = ref.ads_cnt[last] <= 1;
        EXPECT_EQ(paid, due) << "killed " << when << " commit " << n << ", stored counter " << ref.ads_cnt[last];
        EXPECT_FALSE(paid && ref.mission_paid[last]) << "the mission paid twice: killed " << when << " commit " << n;
        EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, held.credit + (paid ? kMission : 0)) << "killed " << when << " commit " << n;
      }
    }
  }
  std::printf("commit kill: %d kill points, %d mismatches\n", kill_points, mismatches);
  EXPECT_EQ(mismatches, 0);
}

// SIGTERM before a random frame: the game closes as Quit does, and the file holds exactly what
// the decisions before that frame stored (closing decides nothing, and loses nothing).
TEST(CommitKillTest, ASigtermAtRandomFramesKeepsExactlyWhatWasDecided) {
  int closes = 0, mismatches = 0;
  std::mt19937 pick(21);
  for (const Playthrough& s : Playthroughs()) {
    SCOPED_TRACE(s.name);
    Reference ref;
    {
      TempDir dir;
      Seed(dir.path(), s);
      std::string failure;
      ASSERT_EQ(PlayThrough(s, dir.path(), &ref, -1, Moment::kAfter, &failure), 0) << failure;
    }
    const int frames = static_cast<int>(ref.commits_by_frame.size());
    ASSERT_GT(frames, 10);
    for (int k = 0; k < 10; ++k) {
      const int frame = std::uniform_int_distribution<int>(0, frames - 1)(pick);
      TempDir dir;
      Seed(dir.path(), s);
      std::fflush(nullptr);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::string failure;
        const int rc = PlayThrough(s, dir.path(), nullptr, -1, Moment::kAfter, &failure, frame);
        if (rc != 0) std::fprintf(stderr, "%s\n", failure.c_str());
        ::_exit(rc == 0 ? 3 : 4);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ++closes;
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "frame " << frame << ": status " << status;
      const std::string file = dir.path() + "/prefs.sqlite3";
      const int decided = ref.commits_by_frame[frame];
      if (ReadOwned(file) != ref.after_commit[decided] || Counters(file) != ref.counters[decided]) {
        ++mismatches;
        ADD_FAILURE() << "SIGTERM before frame " << frame << ": the file holds " << Show(ReadOwned(file)) << " counters "
                      << Counters(file).first << "/" << Counters(file).second << ", decided by then "
                      << Show(ref.after_commit[decided]) << " counters " << ref.counters[decided].first << "/"
                      << ref.counters[decided].second;
      }
    }
  }
  std::printf("sigterm: %d closes at random frames, %d mismatches\n", closes, mismatches);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
