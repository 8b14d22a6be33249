/*
 * Checks the SQLite-backed preference store: what reaches the file and when, how failed saves
 * recover, and which folders or files are refused at opening. Values set on a store stay in memory
 * until Save commits them, so the tests compare its getters with a separate read-only connection
 * to the same file. Refusals are checked by taking a snapshot of the folder before and after Open.
 * A folder admits one open store at a time, which is why many tests close the first store in an
 * inner scope before opening the next.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/prefs.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::TempDir;

// Reads through a connection of its own, so it sees only what has been committed. coalesce takes
// the integer column if it is set and the text column otherwise, and SQLite converts the result to
// text: a stored 720 comes back as "720". A key with no row gives "<missing>".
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
  // The first store was closed at the end of its scope; while it was open, this Open would be
  // refused.
  host::Prefs again;
  ASSERT_TRUE(again.Open(dir.path() + "/d", &log).ok);
  EXPECT_EQ(again.GetInt("Korvisa_Credit"), 720);
  EXPECT_EQ(again.GetString("MyFish"), "1,2,3");
  // The other kind of value reads as missing.
  EXPECT_EQ(again.GetString("Korvisa_Credit"), std::nullopt);
  EXPECT_EQ(again.GetInt("MyFish"), std::nullopt);
  // A missing key gives the caller's default, or nullopt when none is passed, as in the calls
  // above.
  EXPECT_EQ(again.GetInt("Nope", -3), -3);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() + "/d").c_str(), &st), 0);
  // st_mode also holds the file type, so the mask keeps just the permission bits. The folder and
  // the file are both for their owner alone.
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
  // The old bytes are read back from the new path, to show that the file was moved and not merely
  // replaced.
  std::ifstream kept(p.MovedAsidePath());
  std::string text((std::istreambuf_iterator<char>(kept)), {});
  // rfind with start position 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(text.rfind("this is not a database", 0), 0u);
  // The fresh store made in place of the bad file must accept writes, not just open.
  p.SetInt("k", 1);
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& l) { return l.find("moved aside") != std::string::npos; }));
}

TEST(PrefsTest, FailedCommitsKeepTheLatestValuesPendingAndSayWhy) {
  // Pairs an SQLite result code with the kind of fault reported for it. The I/O error has no kind
  // of its own here and falls under kOther.
  const struct {
    int code;
    host::Prefs::SaveFault fault;
  } cases[] = {
      {SQLITE_FULL, host::Prefs::SaveFault::kDiskFull},
      {SQLITE_READONLY, host::Prefs::SaveFault::kReadOnly},
      {SQLITE_IOERR, host::Prefs::SaveFault::kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TempDir dir;
    host::Log log;
    host::Prefs p;
    ASSERT_TRUE(p.Open(dir.path(), &log).ok);
    p.SetInt("Korvisa_Credit", 1);
    // Commits a known value first, so that the file has something a failed save could wrongly
    // change.
    ASSERT_TRUE(p.Save());
    p.SimulateFault(c.code);
    p.SetInt("Korvisa_Credit", 9);
    p.SetString("MyFish", "1,2");
    EXPECT_FALSE(p.Save());
    p.SetInt("Korvisa_Credit", 12);  // won again while the disk was full
    // The second failure must leave the newer 12 pending in place of 9, without dropping the other
    // key from the first attempt.
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(p.Failing(), c.fault);
    EXPECT_EQ(p.FailureReason(), sqlite3_errstr(c.code));
    EXPECT_EQ(p.FailedSaveCount(), 2);
    // Pending changes are counted by key: three values were set since the last commit, but two of
    // them were for the same key.
    EXPECT_EQ(p.PendingCount(), 2u);
    EXPECT_EQ(ReadStored(p.Path(), "Korvisa_Credit"), "1") << "a failed save writes nothing";
    // Code 0 is SQLITE_OK, which ends the simulated fault. The next Save needs no new Set, as the
    // pending values are still there.
    p.SimulateFault(0);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(p.Failing(), host::Prefs::SaveFault::kNone);
    EXPECT_EQ(p.PendingCount(), 0u);
    EXPECT_EQ(ReadStored(p.Path(), "Korvisa_Credit"), "12");
    EXPECT_EQ(ReadStored(p.Path(), "MyFish"), "1,2");
    EXPECT_TRUE(log.Contains("preferences saved to " + p.Path() + " again: 2 changes written"));
  }
}

// The file and its side files, name by name, with their size, a digest of their bytes and
// their mode (a link's target's).
std::map<std::string, std::string> FolderBytes(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string bytes = "<folder>";
    // Only regular files are opened; reading a named pipe would block until something wrote to it.
    // A pipe or a dangling link therefore keeps the "<folder>" text, and the mode and link target
    // added below tell them apart.
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
      bytes = std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
    }
    // The error_code form reports trouble without throwing, so an odd entry does not end the walk.
    std::error_code ec;
    bytes += ", mode " + std::to_string(static_cast<int>(std::filesystem::status(e.path(), ec).permissions()));
    if (e.is_symlink()) bytes += ", a link to " + std::filesystem::read_symlink(e.path()).string();
    // The map sorts by name, so two snapshots compare equal whatever order the directory was
    // listed in.
    out[e.path().filename().string()] = bytes;
  }
  return out;
}

TEST(PrefsTest, SecondStoreOnAFolderIsRefusedUntilTheFirstCloses) {
  TempDir dir;
  host::Log log;
  // Held by pointer so that the test can close this store midway, with reset, while the second
  // object lives on.
  auto first = std::make_unique<host::Prefs>();
  ASSERT_TRUE(first->Open(dir.path(), &log).ok);
  first->SetInt("Korvisa_Credit", 4321);
  ASSERT_TRUE(first->Save());
  // Taken while the first store is open, so its lock and side files are part of the comparison.
  const auto before = FolderBytes(dir.path());
  host::Prefs second;
  const auto r = second.Open(dir.path(), &log);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.locked);
  EXPECT_EQ(r.error, "ZeDi is already running with the data folder " + dir.path());
  EXPECT_EQ(FolderBytes(dir.path()), before) << "the refused store touched nothing";
  EXPECT_FALSE(second.Persistent());
  first.reset();
  // The same object that was refused is used again: a failed Open must leave it fit for another
  // try.
  ASSERT_TRUE(second.Open(dir.path(), &log).ok);
  EXPECT_EQ(second.GetInt("Korvisa_Credit"), 4321);
}

TEST(PrefsTest, OpenFailuresThatAreNotCorruptionLeaveEveryFileAsItWas) {
  // Each case starts from a sound, closed store, then damages one thing about it. Open has to
  // refuse the result without mistaking it for a corrupt database, which would be moved aside.
  const struct {
    const char* name;
    std::function<void(const std::string& file)> make;  // run on the folder's healthy store
    const char* named = "prefs.sqlite3";                 // the file the refusal names
  } cases[] = {
      {"the store is a folder", [](const std::string& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
         // FolderBytes does not look inside a subfolder, so this file's text is not part of the
         // comparison; it makes the folder non-empty.
         std::ofstream(file + "/inside") << "kept";
       }},
      {"the store is a dangling link", [](const std::string& file) {
         std::filesystem::remove(file);
         std::filesystem::create_symlink("/nonexistent-folder/prefs", file);
       }},
      // A link to a sound store elsewhere: opening it would write (and chmod) another file.
      {"the store is a link to a store", [](const std::string& file) {
         // The target stays in the same folder under another name, so the snapshot covers its
         // bytes. It also covers the 0644 set below, so a chmod made through the link would show
         // up.
         const std::string target = file + ".elsewhere";
         std::filesystem::rename(file, target);
         ::chmod(target.c_str(), 0644);
         std::filesystem::create_symlink(target, file);
       }},
#ifndef __EMSCRIPTEN__  // a browser's file system has no named pipes
      {"the store is a named pipe", [](const std::string& file) {
         std::filesystem::remove(file);
         // ASSERT_EQ returns from this lambda only; after a failure here the calling test would
         // still carry on.
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
       }},
#endif
      {"its lock is a link", [](const std::string& file) {
         const std::string lock = std::filesystem::path(file).parent_path() / "prefs.lock";
         std::filesystem::remove(lock);
         std::filesystem::create_symlink(file + ".made-elsewhere", lock);  // must not be created
       }, "prefs.lock"},
#ifndef __EMSCRIPTEN__
      {"its lock is a named pipe", [](const std::string& file) {
         const std::string lock = std::filesystem::path(file).parent_path() / "prefs.lock";
         std::filesystem::remove(lock);
         ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
       }, "prefs.lock"},
#endif
      {"its write-ahead log is a link", [](const std::string& file) {
         std::ofstream(file + ".other") << "someone else's";
         // create_symlink throws if the name is taken, so this relies on the closed store having
         // left no "-wal" file behind.
         std::filesystem::create_symlink(file + ".other", file + "-wal");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    host::Log log;
    {
      // The inner scope closes the store before the damage is done; otherwise the later refusal
      // could come from its lock.
      host::Prefs p;
      ASSERT_TRUE(p.Open(dir.path(), &log).ok);
      p.SetInt("Korvisa_Credit", 8168);
      ASSERT_TRUE(p.Save());
    }
    const std::string file = dir.path() + "/prefs.sqlite3";
    c.make(file);
    // Taken after the damage, since it is the damaged state that Open must leave alone.
    const auto before = FolderBytes(dir.path());
    host::Prefs p;
    const auto r = p.Open(dir.path(), &log);
    EXPECT_FALSE(r.ok);
    // The error must carry the full path of the offending file, which is the lock rather than the
    // store in two of the cases.
    EXPECT_NE(r.error.find(dir.path() + "/" + c.named), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    EXPECT_EQ(FolderBytes(dir.path()), before) << r.error;
    EXPECT_TRUE(p.MovedAsidePath().empty());
    EXPECT_FALSE(log.Contains("moved aside"));
  }
}

// A database whose tables are not shaped as this store makes them is someone else's: a save
// into it would fail, or the game would play a value other than the file's. Refused with
// the reason, every byte as it was.
TEST(PrefsTest, TablesOfAnotherShapeAreRefusedUntouched) {
  // Each script builds a valid SQLite database, so a refusal has to come from the shape of the
  // tables. The reason is expected word for word inside the error message.
  const struct {
    const char* name;
    const char* sql;
    const char* reason;
  } cases[] = {
      {"no primary key", "CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT);"
                         "INSERT INTO prefs VALUES('Korvisa_Credit', 5000, NULL);",
       "table \"prefs\" has no primary key"},
      {"duplicate rows", "CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT);"
                         "INSERT INTO prefs VALUES('Korvisa_Credit', 5000, NULL);"
                         "INSERT INTO prefs VALUES('Korvisa_Credit', 77777, NULL);",
       "table \"prefs\" holds \"Korvisa_Credit\" more than once"},
      {"an extra NOT NULL column",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT, owner TEXT NOT NULL);"
       "INSERT INTO prefs VALUES('Korvisa_Credit', 5000, NULL, 'x');",
       "table \"prefs\" has a column \"owner\" of its own"},
      {"a NOT NULL value column", "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER NOT NULL, text_value TEXT);",
       "column \"int_value\" of table \"prefs\" is NOT NULL"},
      {"a view", "CREATE TABLE kv(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                 "INSERT INTO kv VALUES('Korvisa_Credit', 77777, NULL);"
                 "CREATE VIEW prefs AS SELECT * FROM kv;",
       "\"prefs\" is a view, not a table"},
      {"a column missing", "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER);",
       "table \"prefs\" has no column \"text_value\""},
      {"a trigger", "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                    "CREATE TABLE log(v); CREATE TRIGGER t AFTER UPDATE ON prefs BEGIN INSERT INTO log VALUES(1); END;",
       "table \"prefs\" has a trigger \"t\""},
      {"meta of another shape", "CREATE TABLE meta(name TEXT, value INTEGER);",
       "table \"meta\" has no primary key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string file = dir.path() + "/prefs.sqlite3";
    sqlite3* db = nullptr;
    // Built with plain SQLite before a store has touched the folder, so the snapshot holds only
    // what the script made.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    const auto before = FolderBytes(dir.path());
    host::Log log;
    host::Prefs p;
    const auto r = p.Open(dir.path(), &log);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "cannot open preferences file " + file + ": it is not a store of this game (" + c.reason +
                           "); nothing was changed");
    auto after = FolderBytes(dir.path());
    after.erase("prefs.lock");  // the lock beside the store, which the refusal made and left empty
    EXPECT_EQ(after, before);
    EXPECT_FALSE(p.Persistent());
  }
}

// A file deleted, replaced or moved during play is no longer the store: a save into the old
// one would be lost. The save fails; the next one makes the file again with every value.
TEST(PrefsTest, AFileGoneDuringPlayFailsTheSaveThenIsMadeAgainWithEveryValue) {
  // Each action runs while the store is still open, so the store holds a handle to a file that its
  // path no longer leads to.
  const struct {
    const char* name;
    std::function<void(const std::string& dir, const std::string& file)> take;
    bool kept_aside;  // a file put in its place is kept beside
  } cases[] = {
      {"deleted", [](const std::string&, const std::string& file) { std::filesystem::remove(file); }, false},
      {"moved away", [](const std::string& dir, const std::string& file) {
         // The folder is "data" inside the temporary parent, so this lands beside it as
         // "moved-data", still within what the test owns.
         std::filesystem::rename(file, dir + "/../moved-" + std::filesystem::path(dir).filename().string());
       }, false},
      {"replaced by another store", [](const std::string&, const std::string& file) {
         // Removing first makes SQLite create a new file at the path, instead of editing the one
         // the store has open.
         std::filesystem::remove(file);
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                          "INSERT INTO prefs VALUES('Korvisa_Credit', 1, NULL);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }, true},
      {"the whole folder deleted", [](const std::string& dir, const std::string&) { std::filesystem::remove_all(dir); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir parent;
    // A folder below the temporary one, so that a case can delete it whole while the parent
    // remains.
    const std::string dir = parent.path() + "/data";
    const std::string file = dir + "/prefs.sqlite3";
    host::Log log;
    host::Prefs p;
    ASSERT_TRUE(p.Open(dir, &log).ok);
    p.SetInt("Korvisa_Credit", 5000);
    p.SetString("MyFish", "1,2");
    // This key and MyFish are not set again after the file is gone. Finding them later proves that
    // the remake writes the complete store and not just pending changes.
    p.SetInt("TrainLight_Cnt", 30);
    ASSERT_TRUE(p.Save());
    c.take(dir, file);

    p.SetInt("Korvisa_Credit", 5200);
    EXPECT_FALSE(p.Save()) << "a save into a file nobody reads again is no save";
    EXPECT_EQ(p.Failing(), host::Prefs::SaveFault::kFileGone);
    EXPECT_EQ(p.FailedSaveCount(), 1);
    EXPECT_TRUE(log.Contains("preferences not saved to " + file +
                             ": the file was deleted, replaced or moved; it will be made again"));

    // No value is set between the two saves: the failed one kept its change pending, and this one
    // makes the file again and writes it.
    EXPECT_TRUE(p.Save()) << p.FailureReason();
    EXPECT_EQ(p.Failing(), host::Prefs::SaveFault::kNone);
    EXPECT_EQ(ReadStored(file, "Korvisa_Credit"), "5200");
    EXPECT_EQ(ReadStored(file, "MyFish"), "1,2") << "every value, not only the changed one";
    EXPECT_EQ(ReadStored(file, "TrainLight_Cnt"), "30");
    if (c.kept_aside) {
      bool kept = false;
      // The suffix after "bad-" is not fixed, so the folder is searched by prefix. The stored 1
      // identifies the intruding file, as the game's own value was 5000 or more.
      for (const auto& e : std::filesystem::directory_iterator(dir))
        kept |= e.path().filename().string().rfind("prefs.sqlite3.bad-", 0) == 0 &&
                ReadStored(e.path().string(), "Korvisa_Credit") == "1";
      EXPECT_TRUE(kept) << "the file put in its place is kept aside";
    }
    // And it is the store again: a later save lands in it and a second copy is still refused.
    p.SetInt("Korvisa_Credit", 5300);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadStored(file, "Korvisa_Credit"), "5300");
#ifndef __EMSCRIPTEN__  // a browser's file system has no file locks (the page takes a Web Lock)
    host::Prefs second;
    // The remade store must hold the folder's lock again, even where the lock file was deleted
    // with the folder.
    EXPECT_TRUE(second.Open(dir, &log).locked);
#endif
  }
}

TEST(PrefsTest, BusyStoreIsRefusedNotMovedAside) {
  TempDir dir;
  host::Log log;
  {
    host::Prefs p;
    ASSERT_TRUE(p.Open(dir.path(), &log).ok);
    p.SetInt("Korvisa_Credit", 8168);
    ASSERT_TRUE(p.Save());
  }
  // Another program holds the file in an exclusive transaction.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() + "/prefs.sqlite3").c_str(), &other), SQLITE_OK);
  // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
  // shuts them out too. The UPDATE sets each value to itself, so the lock is held without altering
  // data.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET int_value = int_value;",
                         nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
  host::Prefs p;
  const auto r = p.Open(dir.path(), &log);
  EXPECT_FALSE(r.ok);
  // A busy database is sound, so the error must speak of the lock, and the file must stay where it
  // is.
  EXPECT_NE(r.error.find("locked"), std::string::npos) << r.error;
  EXPECT_TRUE(p.MovedAsidePath().empty());
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  // In exclusive locking mode the locks outlast the transaction, so the connection has to be
  // closed before the store can open.
  sqlite3_close(other);
  ASSERT_TRUE(p.Open(dir.path(), &log).ok);
  EXPECT_EQ(p.GetInt("Korvisa_Credit"), 8168);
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
  // The hook reads through a separate connection, which shows the value only if the commit is
  // already complete when the hook runs.
  p.SetCommitHook([&] { seen.push_back(ReadStored(p.Path(), "Korvisa_Credit")); });
  p.SetInt("Korvisa_Credit", 7);
  EXPECT_TRUE(p.Save());
  EXPECT_TRUE(p.Save());  // nothing changed: no commit
  p.SimulateFullDisk(true);
  p.SetInt("Korvisa_Credit", 8);
  EXPECT_FALSE(p.Save());
  p.SimulateFullDisk(false);
  EXPECT_TRUE(p.Save());
  // Four saves give two entries: the one with nothing to write and the failed one add none, and
  // the retry adds "8".
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "8"}));
}

TEST(PrefsTest, UnwritableFolderIsAnErrorNamingThePath) {
  // Root is not bound by permission bits, so the folder made read-only below would not stop it.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0500);
  host::Prefs p;
  // The folder "sub" does not exist, and its parent's mode 0500 forbids making it. No log is
  // passed either, so the failure must be reported through the result alone.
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
    // Saving after every change makes the later rounds update an existing row rather than insert
    // one.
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
    // The old integer must disappear from memory at once, before the save has replaced it in the
    // file.
    EXPECT_EQ(p.GetInt("TrainLight_Cnt"), std::nullopt);
    p.SetString("MyFish", "1,2");
    // The shorter text replaces the longer one; nothing of "1,2" may remain.
    p.SetString("MyFish", "1");
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadStored(p.Path(), "TrainLight_Cnt"), "seven");
    EXPECT_EQ(ReadStored(p.Path(), "MyFish"), "1");
    // Written several times between saves, logged once, in key order.
    p.SetInt("b", 1);
    p.SetInt("a", 2);
    p.SetInt("b", 3);
    ASSERT_TRUE(p.Save());
    // b was set to 1 and then to 3, so one entry with the last value is logged. a comes first
    // although it was set after b.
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
  // Deleting a key that was not stored is allowed and still counts as a pending change, so it
  // appears in the log line below.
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
  // Each key has a single pending state and the last call decides it, so this value replaces the
  // deletion.
  p.SetInt("k", 8);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(ReadStored(p.Path(), "k"), "8");
  EXPECT_EQ(p.GetInt("k"), 8);
  // Set and deleted before a save: the deletion wins.
  p.SetInt("k", 9);
  // The same rule in the other direction: the pending 9 is dropped, and the stored 8 is deleted by
  // the save.
  p.DeleteKey("k");
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(ReadStored(p.Path(), "k"), "<missing>");
}

TEST(PrefsTest, MemoryStoreCountsSavesAndKeepsValues) {
  // Open is not called here, so the store works from memory alone. Save still succeeds and counts,
  // so a caller need not treat this case differently.
  host::Prefs p;
  EXPECT_FALSE(p.Persistent());
  p.SetInt("TrainLight_Cnt", 3);
  p.DeleteKey("x");
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.SaveCount(), 1);
  EXPECT_TRUE(p.Save());
  // The second save had nothing pending, so the count stays at 1, just as with a store on disk.
  EXPECT_EQ(p.SaveCount(), 1);
  p.SetInt("TrainLight_Cnt", 4);
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(p.SaveCount(), 2);
  EXPECT_EQ(p.GetInt("TrainLight_Cnt"), 4);
  EXPECT_FALSE(p.HasKey("x"));
}

}  // namespace

namespace {

// On error file_size returns the largest uintmax_t, which would win any maximum. It is turned into
// 0, so an absent log counts as empty.
uintmax_t SizeOrZero(const std::string& file) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

}  // namespace

// On a small disk the write-ahead log must not grow towards megabytes: neither over a long
// run of saves nor when a killed run left a big one behind.
TEST(PrefsTest, WriteAheadLogStaysSmallAndALeftoverOneIsTidiedAtOpen) {
  TempDir dir;
  host::Log log;
  const std::string folder = dir.path() + "/d";
  // Declared outside the scope because the path is needed again after the first store is gone.
  std::string wal;
  {
    host::Prefs p;
    ASSERT_TRUE(p.Open(folder, &log).ok);
    wal = p.Path() + "-wal";
    uintmax_t largest = 0;
    for (int n = 0; n < 2000; ++n) {
      p.SetInt("Korvisa_Credit", n);
      // The length moves between 600 and 999 and the letter changes on every round, so each save
      // has new text to write to the log.
      p.SetString("MyFish", std::string(600 + n % 400, static_cast<char>('a' + n % 26)));
      ASSERT_TRUE(p.Save());
      // Measured after each save, because a look at the end alone could miss a peak in between.
      largest = std::max(largest, SizeOrZero(wal));
    }
    EXPECT_GT(largest, 0u) << "the log is in use";
    EXPECT_LE(largest, 96u * 1024) << "2000 saves; the log would reach megabytes unbounded";
  }

  // A run killed after many commits, with checkpoints held off, leaves a log of megabytes.
  const std::string file = folder + "/prefs.sqlite3";
  // The leftover log needs a process that ends without closing its database. The fork comes after
  // the first store has closed, so the child opens the file afresh.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reports trouble through its exit code, 3 for opening and 4 for writing. It leaves
    // by _exit, so the TempDir destructor does not run there and delete the parent's folder.
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ::_exit(3);
    // Switches off automatic checkpoints and the size limit, so the log only grows.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=-1;", nullptr,
                 nullptr, nullptr);
    // hex doubles the 3000 random bytes to 6000 characters, so 300 rounds write about 1.8 million
    // characters, enough to pass the 1 MiB required below. The credit ends at 5299.
    for (int n = 0; n < 300; ++n) {
      const std::string sql = "INSERT INTO prefs(key, int_value, text_value) VALUES('Korvisa_Credit', " +
                              std::to_string(5000 + n) +
                              ", NULL) ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value;"
                              "INSERT INTO prefs(key, int_value, text_value) VALUES('Pad', NULL, hex(randomblob(3000)))"
                              " ON CONFLICT(key) DO UPDATE SET text_value = excluded.text_value;";
      if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(4);
    }
    ::_exit(0);  // no close: the log stays as a kill leaves it
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Without this check, a child that failed early would look like a fault in the store under test.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_GT(SizeOrZero(wal), 1024u * 1024) << "the fixture leaves a big log";

  host::Prefs again;
  ASSERT_TRUE(again.Open(folder, &log).ok);
  EXPECT_EQ(again.GetInt("Korvisa_Credit"), 5299) << "the killed run's last commit survives the tidy";
  // Measured while the store is still open, so the shrinking is the work of Open and not of a
  // clean close.
  EXPECT_LE(SizeOrZero(wal), 96u * 1024);
}
