#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/prefs.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::TempDir;

std::string ReadStored(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT coalesce(int_value, text_value) FROM prefs WHERE key = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string out = "<missing>";
  if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

TEST(PrefsTest, SavedValuesSurviveReopenAndOnlySaveWrites) {
  TempDir dir;
  host::Log log;
  {
    host::Prefs p;
    ASSERT_TRUE(p.Open(dir.path() + "/d", &log).ok);
    p.SetInt("Korvisa_Credit", 720);
    p.SetString("MyFish", "1,2,3");
    EXPECT_EQ(ReadStored(p.Path(), "Korvisa_Credit"), "<missing>") << "writes stay in memory until Save";
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadStored(p.Path(), "Korvisa_Credit"), "720");
  }
  host::Prefs again;
  ASSERT_TRUE(again.Open(dir.path() + "/d", &log).ok);
  EXPECT_EQ(again.GetInt("Korvisa_Credit"), 720);
  EXPECT_EQ(again.GetString("MyFish"), "1,2,3");
  // The other kind of value reads as missing.
  EXPECT_EQ(again.GetString("Korvisa_Credit"), std::nullopt);
  EXPECT_EQ(again.GetInt("MyFish"), std::nullopt);
  EXPECT_EQ(again.GetInt("Nope", -3), -3);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() + "/d").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(again.Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PrefsTest, FileThatIsNotADatabaseIsMovedAsideNotDeleted) {
  TempDir dir;
  host::Log log;
  std::filesystem::create_directories(dir.path() + "/d");
  { std::ofstream(dir.path() + "/d/prefs.sqlite3") << "this is not a database, just some text that is long enough"; }
  host::Prefs p;
  ASSERT_TRUE(p.Open(dir.path() + "/d", &log).ok);
  EXPECT_FALSE(p.HasKey("Korvisa_Credit"));
  ASSERT_FALSE(p.MovedAsidePath().empty());
  std::ifstream kept(p.MovedAsidePath());
  std::string text((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(text.rfind("this is not a database", 0), 0u);
  p.SetInt("k", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& l) { return l.find("moved aside") != std::string::npos; }));
}

TEST(PrefsTest, FailedCommitIsReportedAndKeptPending) {
  TempDir dir;
  host::Log log;
  host::Prefs p;
  ASSERT_TRUE(p.Open(dir.path(), &log).ok);
  p.SimulateFullDisk(true);
  p.SetInt("Korvisa_Credit", 9);
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(ReadStored(p.Path(), "Korvisa_Credit"), "<missing>");
  p.SimulateFullDisk(false);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(ReadStored(p.Path(), "Korvisa_Credit"), "9");
}

// The browser copies the data folder to lasting storage from this hook: it must come after
// each commit that wrote something, with the value already in the file, and never after a
// failed one or a save with nothing to write.
TEST(PrefsTest, CommitHookFollowsEveryWritingCommitOnly) {
  TempDir dir;
  host::Log log;
  host::Prefs p;
  ASSERT_TRUE(p.Open(dir.path(), &log).ok);
  std::vector<std::string> seen;
  p.SetCommitHook([&] { seen.push_back(ReadStored(p.Path(), "Korvisa_Credit")); });
  p.SetInt("Korvisa_Credit", 7);
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(p.Save());  // nothing changed: no commit
  p.SimulateFullDisk(true);
  p.SetInt("Korvisa_Credit", 8);
  EXPECT_FALSE(p.Save());
  p.SimulateFullDisk(false);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "8"}));
}

TEST(PrefsTest, UnwritableFolderIsAnErrorNamingThePath) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0500);
  host::Prefs p;
  const auto r = p.Open(dir.path() + "/sub", nullptr);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(dir.path()), std::string::npos);
}

TEST(PrefsTest, RewritesOfAKeyAfterSavesKeepTheLatestValueAndKind) {
  TempDir dir;
  host::Log log;
  {
    host::Prefs p;
    ASSERT_TRUE(p.Open(dir.path(), &log).ok);
    for (int32_t v = 1; v <= 5; ++v) {
      p.SetInt("TrainLight_Cnt", v);
      ASSERT_TRUE(p.Save());
    }
    EXPECT_EQ(p.SaveCount(), 5);
    EXPECT_TRUE(p.Save()) << "nothing changed: no save counted";
    EXPECT_EQ(p.SaveCount(), 5);
    EXPECT_EQ(ReadStored(p.Path(), "TrainLight_Cnt"), "5");
    // A key that changes kind reads only as its new kind, in memory and on file.
    p.SetString("TrainLight_Cnt", "seven");
    EXPECT_EQ(p.GetInt("TrainLight_Cnt"), std::nullopt);
    p.SetString("MyFish", "1,2");
    p.SetString("MyFish", "1");
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadStored(p.Path(), "TrainLight_Cnt"), "seven");
    EXPECT_EQ(ReadStored(p.Path(), "MyFish"), "1");
    // Written several times between saves, logged once, in key order.
    p.SetInt("b", 1);
    p.SetInt("a", 2);
    p.SetInt("b", 3);
    ASSERT_TRUE(p.Save());
    EXPECT_TRUE(log.Contains("prefs saving: a=2 b=3"));
  }
  host::Prefs again;
  ASSERT_TRUE(again.Open(dir.path(), &log).ok);
  EXPECT_EQ(again.GetString("TrainLight_Cnt"), "seven");
  EXPECT_EQ(again.GetInt("b"), 3);
}

TEST(PrefsTest, DeletedKeysStayDeletedAcrossSavesAndCanReturn) {
  TempDir dir;
  host::Log log;
  host::Prefs p;
  ASSERT_TRUE(p.Open(dir.path(), &log).ok);
  p.SetInt("k", 4);
  p.SetInt("gone", 1);
  ASSERT_TRUE(p.Save());
  p.DeleteKey("gone");
  p.DeleteKey("never");
  EXPECT_FALSE(p.HasKey("gone"));
  EXPECT_FALSE(p.HasKey("never"));
  EXPECT_EQ(p.GetInt("gone", -1), -1);
  ASSERT_TRUE(p.Save());
  EXPECT_TRUE(log.Contains("prefs saving: gone=<deleted> never=<deleted>"));
  EXPECT_EQ(ReadStored(p.Path(), "gone"), "<missing>");
  EXPECT_FALSE(p.HasKey("gone"));
  // Deleted and set again before a save: the value wins.
  p.DeleteKey("k");
  p.SetInt("k", 8);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(ReadStored(p.Path(), "k"), "8");
  EXPECT_EQ(p.GetInt("k"), 8);
  // Set and deleted before a save: the deletion wins.
  p.SetInt("k", 9);
  p.DeleteKey("k");
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(ReadStored(p.Path(), "k"), "<missing>");
}

TEST(PrefsTest, MemoryStoreCountsSavesAndKeepsValues) {
  host::Prefs p;
  EXPECT_FALSE(p.Persistent());
  p.SetInt("TrainLight_Cnt", 3);
  p.DeleteKey("x");
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.SaveCount(), 1);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.SaveCount(), 1);
  p.SetInt("TrainLight_Cnt", 4);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.SaveCount(), 2);
  EXPECT_EQ(p.GetInt("TrainLight_Cnt"), 4);
  EXPECT_FALSE(p.HasKey("x"));
}

}  // namespace
