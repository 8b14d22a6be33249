// The store on a real small file system: full at start-up, full during play, read-only.
// Each test mounts its own tmpfs (root only; skipped with the reason otherwise).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/game.h"
#include "host/prefs.h"
#include "app/game_state.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "tests/reliability/auto_table.h"
#include "tests/support/run_program.h"
#include "tests/support/small_disk.h"

namespace {

using zedi::testing::AutoTable;
using zedi::testing::RunZedi;
using zedi::testing::SmallDisk;
using Fault = host::Prefs::SaveFault;

std::map<std::string, std::string> FolderBytes(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    out[e.path().filename().string()] = std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return out;
}

// A store with some play in it and fish of three kinds, as a finished run leaves it.
void MakeStore(const std::string& data) {
  const auto r = RunZedi({"--headless", "--autoplay", "--seconds", "20", "--seed", "2", "--data-dir", data});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET text_value = '3,0,1,0,0,0,0,0,0,0,0,0,0,0,0,7' WHERE key = 'MyFish';",
                         nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The store's log is kept small and reuses its own room, so a disk that fills during play
// only refuses a save once the log has to grow again: this cuts it to nothing from a second
// connection, as the store's own tidy at open does.
void CutLog(const std::string& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 1000);
  EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  EXPECT_EQ(std::filesystem::file_size(file + "-wal"), 0u);
}

// What a start finds in the store: the table's credit and the fish, without playing.
std::pair<int, std::string> StartAndRead(const std::string& data, int* exit_code, std::string* err) {
  const auto r = RunZedi({"--headless", "--open", "Prefabs/PlayZeDi_UI02", "--frames", "3", "--data-dir", data});
  *exit_code = r.exit_code;
  *err = r.err;
  if (r.exit_code != 0 || !r.summary.is_object()) return {-1, ""};
  return {r.summary["credit"].get<int>(), r.summary["stored_fish"].is_string() ? r.summary["stored_fish"].get<std::string>() : ""};
}

// A later start, once the disk is whole again, finds the credit and the fish it had before.
void ExpectStartFinds(const std::string& data, const std::pair<int, std::string>& before) {
  int code = 0;
  std::string err;
  const auto after = StartAndRead(data, &code, &err);
  ASSERT_EQ(code, 0) << err;
  EXPECT_EQ(after.first, before.first) << "credit";
  EXPECT_EQ(after.second, before.second) << "fish";
}

TEST(SmallDiskTest, FullAtStartUpRefusesTheStartAndMovesNothing) {
  SmallDisk disk(400);
  if (!disk.skip_reason().empty()) GTEST_SKIP() << disk.skip_reason();
  const std::string data = disk.path() + "/data";
  ASSERT_NO_FATAL_FAILURE(MakeStore(data));
  int code = 0;
  std::string err;
  const auto [credit, fish] = StartAndRead(data, &code, &err);
  ASSERT_EQ(code, 0) << err;
  ASSERT_EQ(fish, "3,0,1,0,0,0,0,0,0,0,0,0,0,0,0,7");

  const auto before = FolderBytes(data);
  ASSERT_TRUE(disk.Fill());
  const auto refused = RunZedi({"--headless", "--autoplay", "--seconds", "5", "--data-dir", data});
  EXPECT_EQ(refused.exit_code, 2) << refused.err;
  EXPECT_NE(refused.err.find(data + "/prefs.sqlite3"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;
  EXPECT_EQ(FolderBytes(data), before) << "nothing moved aside, made or changed";

  disk.Free();
  ExpectStartFinds(data, {credit, fish});
}

TEST(SmallDiskTest, FullDuringPlayStopsPlayUntilSpaceIsFreedThenStoresTheLastWin) {
  SmallDisk disk(600);
  if (!disk.skip_reason().empty()) GTEST_SKIP() << disk.skip_reason();
  AutoTable t(disk.path() + "/data");
  ASSERT_TRUE(t.opened);
  t.Run(20);
  ASSERT_GT(t.Spins(), 0u);
  t.RunToSpin();
  ASSERT_NO_FATAL_FAILURE(CutLog(disk.path() + "/data/prefs.sqlite3"));
  ASSERT_TRUE(disk.Fill());
  ASSERT_TRUE(t.RunUntilFailing(60)) << "a save on a full disk must fail";
  zedi::testing::ExpectFailingThenHealed(t, Fault::kDiskFull, 1, [&] { disk.Free(); });
}

TEST(SmallDiskTest, RunSummaryReportsWhatTheFileHoldsAfterSavesFailed) {
  SmallDisk disk(600);
  if (!disk.skip_reason().empty()) GTEST_SKIP() << disk.skip_reason();
  const std::string data = disk.path() + "/data";
  // Room to start and play a little, then full. How much room that takes depends on how the
  // store's pages fall, so a few spare sizes around it are tried: the first run that started
  // and then met a full disk is the one checked.
  zedi::testing::ProgramResult r;
  for (size_t spare_kb : {56, 52, 60, 48, 64, 44, 72}) {
    disk.Free();
    std::filesystem::remove_all(data);
    ASSERT_NO_FATAL_FAILURE(MakeStore(data));
    ASSERT_TRUE(disk.Fill(spare_kb * 1024));
    r = RunZedi({"--headless", "--autoplay", "--seconds", "120", "--seed", "1", "--data-dir", data});
    if (r.exit_code == 0 && r.summary.is_object() && r.summary["failed_saves"].get<int>() > 0) break;
  }
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  ASSERT_GT(r.summary["failed_saves"].get<int>(), 0) << "the disk never filled: " << r.summary.dump();
  EXPECT_TRUE(r.summary["saves_pending"].get<bool>());
  const auto stored = host::Prefs::ReadStoredInt(data + "/prefs.sqlite3", "Korvisa_Credit");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(r.summary["stored_credit"].get<int>(), *stored) << "the file's figure, not the memory's";
  EXPECT_NE(r.summary["credit"].get<int>(), *stored) << r.summary.dump();
}

TEST(SmallDiskTest, ReadOnlyDiskAtStartUpRefusesTheStartAndKeepsTheStore) {
  SmallDisk disk(400);
  if (!disk.skip_reason().empty()) GTEST_SKIP() << disk.skip_reason();
  const std::string data = disk.path() + "/data";
  ASSERT_NO_FATAL_FAILURE(MakeStore(data));
  int code = 0;
  std::string err;
  const auto [credit, fish] = StartAndRead(data, &code, &err);
  ASSERT_EQ(code, 0) << err;
  const auto before = FolderBytes(data);
  std::string why;
  ASSERT_TRUE(disk.Remount(true, &why)) << why;
  const auto refused = RunZedi({"--headless", "--autoplay", "--seconds", "5", "--data-dir", data});
  EXPECT_EQ(refused.exit_code, 2) << refused.err;
  EXPECT_NE(refused.err.find(data), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("Read-only file system"), std::string::npos) << refused.err;
  ASSERT_TRUE(disk.Remount(false, &why)) << why;
  EXPECT_EQ(FolderBytes(data), before);
  ExpectStartFinds(data, {credit, fish});
}

TEST(SmallDiskTest, ReadOnlyRemountDuringPlayStopsPlayUntilWritableAgain) {
  SmallDisk disk(600);
  if (!disk.skip_reason().empty()) GTEST_SKIP() << disk.skip_reason();
  AutoTable t(disk.path() + "/data");
  ASSERT_TRUE(t.opened);
  t.Run(20);
  t.RunToSpin();
  std::string why;
  // Linux refuses to remount a file system read-only while a file on it is open for writing,
  // as the store's are; a disk that fails under the game does it anyway.
  if (!disk.Remount(true, &why)) GTEST_SKIP() << "the kernel refused the read-only remount during play: " << why;
  ASSERT_TRUE(t.RunUntilFailing(60));
  zedi::testing::ExpectFailingThenHealed(t, Fault::kReadOnly, 1, [&] { disk.Remount(false, &why); });
}

}  // namespace
