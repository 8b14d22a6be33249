// Stores the game did not write: wrong kinds, out-of-range values, garbage, broken files.
// The game must start, keep the credit in range, and move aside (never overwrite) a file
// it could not read, saying so in the log with the file's name.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "app/game_state.h"
#include "app/game.h"
#include "rules/ZeDiData02.h"
#include "tests/support/fixture.h"
#include "tests/support/monkey.h"
#include "tests/support/run_program.h"

namespace {

using zedi::testing::TempDir;

// Builds a store by hand in `dir`, creating the folder if needed, and runs `sql` on it. A failed
// ASSERT leaves only this helper, so the calling test goes on after recording the failure.
void WriteRow(const std::string& dir, const std::string& sql) {
  std::filesystem::create_directories(dir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // The table comes first in the same script, so a case's `sql` can insert straight away. Its
  // primary key allows one row per key.
  const std::string all = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);" + sql;
  ASSERT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Every check the player makes: the credit's range and ledger, the states, the store's read-back.
std::string StoreFaults(const zedi::testing::Monkey& m) {
  // One fault per line, so comparing the result with "" passes when there is none and otherwise
  // prints the whole list.
  std::string out;
  for (const auto& f : m.faults()) out += f + "\n";
  return out;
}

// True when `part` occurs anywhere within a single log line; text split over two lines is not
// found.
bool LogHas(const host::Log& log, const std::string& part) {
  for (const auto& l : log.Lines())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// Opens the table on the store in `dir` and plays a short seeded game on it.
struct TableOn {
  // Declared before `monkey`, which is built on it: members are destroyed in reverse order, so the
  // game outlives its player.
  std::unique_ptr<zedi::Game> game;
  std::unique_ptr<zedi::testing::Monkey> monkey;
  explicit TableOn(const std::string& dir) {
    zedi::GameOptions o;
    o.data_dir = dir;
    game = std::make_unique<zedi::Game>(o);
    std::string error;
    // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(game->OpenStore(&error)) << error;
    game->Open("Prefabs/PlayZeDi_UI02");
    // The fixed seed gives every case the same player, so a failure can be run again.
    monkey = std::make_unique<zedi::testing::Monkey>(*game, zedi::testing::MonkeyOptions{.seed = 5});
    monkey->Run(600);
  }
};

TEST(BadStoreTest, OddValuesInAReadableStoreStartTheTableInRange) {
  const struct {
    const char* name;
    const char* sql;
    // A missing or unusable credit gives 5000, while 2147483647, the largest 32-bit value, is kept
    // as it is. 99999999999 must not be cut to its low 32 bits: that would give 1215752191, which
    // is in range and looks like a real credit.
    int32_t credit;  // the table's credit after set-up
  } cases[] = {
      {"credit as a text", "INSERT INTO prefs VALUES('Korvisa_Credit', NULL, 'lots');", 5000},
      {"credit negative", "INSERT INTO prefs VALUES('Korvisa_Credit', -2147483648, NULL);", 5000},
      {"credit huge, past 32 bits", "INSERT INTO prefs VALUES('Korvisa_Credit', 99999999999, NULL);", 5000},
      {"credit at the top", "INSERT INTO prefs VALUES('Korvisa_Credit', 2147483647, NULL);", 2147483647},
      {"MyFish as an integer", "INSERT INTO prefs VALUES('MyFish', 12, NULL);", 5000},
      {"counters as texts", "INSERT INTO prefs VALUES('TrainLight_Cnt', NULL, 'x'), ('Ads_cnt', NULL, '-');", 5000},
      {"counters negative", "INSERT INTO prefs VALUES('TrainLight_Cnt', -5, NULL), ('Ads_cnt', -2147483648, NULL);", 5000},
      {"counters huge", "INSERT INTO prefs VALUES('TrainLight_Cnt', 2147483647, NULL), ('Ads_cnt', 2147483647, NULL);", 5000},
      {"MyFish garbage", "INSERT INTO prefs VALUES('MyFish', NULL, x'00ff2c2c2d31');", 5000},
      {"MyFish negative counts", "INSERT INTO prefs VALUES('MyFish', NULL, '-1,-2147483648,-0,3');", 5000},
      {"MyFish of a million parts",
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
       "INSERT INTO prefs SELECT 'MyFish', NULL, group_concat('7', ',') FROM n;", 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so no row of an earlier case is left in the store.
    TempDir dir;
    WriteRow(dir.path(), c.sql);
    TableOn run(dir.path());
    // An odd value costs only itself; moving the file aside is for files that cannot be read at
    // all.
    EXPECT_TRUE(run.game->prefs().MovedAsidePath().empty()) << "a readable store is kept";
    EXPECT_EQ(StoreFaults(*run.monkey), "");
    const int64_t credit = ZeDiData02::MyZeDiMa.Credit;
    EXPECT_GE(credit, 0);
    // Without this, a player that never ran a frame would pass the fault check above with nothing
    // tested.
    EXPECT_GT(run.monkey->figures().frames, 0);
    // Spins change the credit, so the exact set-up value can be compared only if the run made
    // none. After a spin, the range and the player's own checks stand in for it.
    if (run.monkey->figures().spins == 0) {
      EXPECT_EQ(credit, c.credit);
    }
  }
}

TEST(BadStoreTest, UnreadableFilesAreMovedAsideNamedInTheLogAndKept) {
  const struct {
    const char* name;
    std::string bytes;  // "" : a real store cut in half
  } cases[] = {
      {"not a database", std::string("just some text that is certainly not SQLite, long enough to matter\n")},
      {"zeros", std::string(8192, '\0')},
      {"truncated database", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.path() + "/prefs.sqlite3";
    std::string bytes = c.bytes;
    if (bytes.empty()) {
      // The 2000 extra rows spread the database over many pages, so the cut takes away pages that
      // the rest of the file still refers to, while the header at the front stays whole.
      WriteRow(dir.path(), "PRAGMA page_size=1024; INSERT INTO prefs VALUES('Korvisa_Credit', 777777, NULL);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO prefs SELECT 'k' || i, i, NULL FROM n;");
      // Read only after WriteRow has closed the database, so the file is complete.
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
      bytes.resize(bytes.size() / 2);
    }
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }
    TableOn run(dir.path());
    const std::string aside = run.game->prefs().MovedAsidePath();
    // Stops here on an empty path, since the checks below read the file it names.
    ASSERT_FALSE(aside.empty());
    std::ifstream kept(aside, std::ios::binary);
    // Compared with the bytes held in memory, because `file` no longer names the original once it
    // is moved.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes) << "moved aside untouched";
    EXPECT_TRUE(LogHas(run.game->log(), file)) << "the warning names the file";
    EXPECT_TRUE(LogHas(run.game->log(), "moved aside"));
    EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit >= 0, true);
    EXPECT_EQ(StoreFaults(*run.monkey), "");
  }
}

TEST(BadStoreTest, DataFolderThatIsAFileStopsWithAMessageNamingIt) {
  // Works as root too: no permission bit is involved.
  TempDir dir;
  // The data folder's own path is taken by a regular file, so no folder can be made or opened
  // there.
  const std::string not_a_folder = dir.path() + "/data";
  { std::ofstream(not_a_folder) << "a file where the folder should be"; }
  zedi::GameOptions o;
  o.data_dir = not_a_folder;
  zedi::Game game(o);
  std::string error;
  EXPECT_FALSE(game.OpenStore(&error));
  EXPECT_NE(error.find(not_a_folder), std::string::npos) << error;
  std::ifstream kept(not_a_folder);
  // The refusal must also leave the blocking file in place with its text unchanged.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a file where the folder should be");
}

// A store that is not ours (a table of another shape, a link to a file elsewhere) stops the
// program before anything is opened for writing: one line, exit 2, every byte and mode kept.
TEST(BadStoreTest, AStoreThatIsNotOursStopsTheProgramWithOneLineAndExitTwo) {
  const struct {
    const char* name;
    std::function<void(const std::string& dir)> make;
    // Only the reason; the test builds the full expected line around it, with the store's path in
    // front.
    const char* says;
  } cases[] = {
      {"no primary key, two credits", [](const std::string& dir) {
         // Made without WriteRow, whose primary key would reject the second 'Korvisa_Credit' row.
         std::filesystem::create_directories(dir);
         sqlite3* db = nullptr;
         sqlite3_open((dir + "/prefs.sqlite3").c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT);"
                          "INSERT INTO prefs VALUES('Korvisa_Credit', 5000, NULL), ('Korvisa_Credit', 77777, NULL);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }, "it is not a store of this game (table \"prefs\" holds \"Korvisa_Credit\" more than once)"},
      {"a link to a store elsewhere", [](const std::string& dir) {
         // The real store lies in a sibling folder, so the test can see whether anything was
         // written through the link.
         WriteRow(dir + "-elsewhere", "INSERT INTO prefs VALUES('Korvisa_Credit', 4321, NULL);");
         ::chmod((dir + "-elsewhere/prefs.sqlite3").c_str(), 0644);
         std::filesystem::create_directories(dir);
         std::filesystem::create_symlink(dir + "-elsewhere/prefs.sqlite3", dir + "/prefs.sqlite3");
       }, "it is a symbolic link, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The data folder is one level down, which keeps its "-elsewhere" sibling inside the temporary
    // folder too.
    TempDir parent;
    const std::string dir = parent.path() + "/data";
    c.make(dir);
    // Lists path, mode and contents of each file in both folders, so a changed byte, a changed
    // mode or an added file makes the two snapshots differ. Reading follows the link, so its entry
    // shows the target's mode and bytes.
    auto snapshot = [&] {
      std::string all;
      for (const std::string& d : {dir, dir + "-elsewhere"}) {
        // Only the link case makes the second folder, and iterating over a missing one would
        // throw.
        if (!std::filesystem::exists(d)) continue;
        for (const auto& e : std::filesystem::directory_iterator(d)) {
          if (e.path().filename() == "prefs.lock") continue;  // the lock the refusal took, empty
          std::ifstream in(e.path(), std::ios::binary);
          all += e.path().string() + " " + std::to_string(static_cast<int>(std::filesystem::status(e.path()).permissions())) +
                 " " + std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
        }
      }
      return all;
    };
    const std::string before = snapshot();
    // Run as a separate process, since the exit code and the error output are what is tested.
    const auto r = zedi::testing::RunZedi({"--headless", "--frames", "5", "--data-dir", dir});
    EXPECT_EQ(r.exit_code, 2);
    // Equality with the whole error output, not a search in it, is what proves that one line was
    // printed and nothing else.
    EXPECT_EQ(r.err, "zedi: cannot open preferences file " + dir + "/prefs.sqlite3: " + c.says + "; nothing was changed\n");
    EXPECT_EQ(snapshot(), before);
  }
}

TEST(BadStoreTest, FullDiskIsReportedAndTheStoreKeepsTheLastSavedCredit) {
  TempDir dir;
  zedi::GameOptions o;
  o.data_dir = dir.path();
  zedi::Game game(o);
  std::string error;
  ASSERT_TRUE(game.OpenStore(&error)) << error;
  game.Open("Prefabs/PlayZeDi_UI02");
  for (int i = 0; i < 5; ++i) game.Frame(1.0 / 60);
  zedi::testing::Monkey monkey(game, {.seed = 9});
  monkey.Run(3000);  // a healthy stretch first, so the disk fills in the middle of play
  // Play must have spun before the disk fills; otherwise the comparison at the end could hold for
  // a store that play never touched.
  ASSERT_GT(monkey.figures().spins, 0);
  // Taken after the healthy stretch and before the fault, so it holds the last state that was
  // saved.
  const auto before = zedi::testing::ReadStoreFile(game.prefs().Path());
  game.prefs().SimulateFullDisk(true);
  monkey.Run(3000);
  // Shows that saves were really tried and failed; an unchanged file alone would also fit a run
  // that never saved.
  EXPECT_GT(game.prefs().FailedSaveCount(), 0);
  EXPECT_TRUE(LogHas(game.log(), "preferences not saved to " + game.prefs().Path()));
  EXPECT_EQ(zedi::testing::ReadStoreFile(game.prefs().Path()), before) << "nothing half-written";
}

}  // namespace
