#include "host/prefs.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>

#include "host/log.h"

namespace host {
namespace {

constexpr int kSchemaVersion = 1;
constexpr const char* kFileName = "prefs.sqlite3";
constexpr const char* kLockName = "prefs.lock";
// A write-ahead log needs shared memory, which a browser's file system lacks; there the
// rollback journal keeps commits whole, and the page saves the folder after each one.
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE;";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL;";
#endif

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

// Creates every missing folder of `dir` with mode 0700.
bool MakeDirs(const std::string& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::path p(dir);
  std::filesystem::path built;
  for (const auto& part : p) {
    built /= part;
    if (built.empty() || std::filesystem::is_directory(built, ec)) continue;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = fmt::format("cannot create data folder {}: {}", built.string(), std::strerror(errno));
      return false;
    }
  }
  return true;
}

// "prefs saving: Ads_cnt=19 Korvisa_Credit=4992 MyFish=<31 chars>": texts by their length only.
template <class Dirty>
std::string SavingLine(const Dirty& dirty) {
  std::string line = "prefs saving:";
  for (const auto& it : dirty) {
    const auto& [key, entry] = *it;
    const auto& value = entry.value;
    if (!value) line += fmt::format(" {}=<deleted>", key);
    else if (const auto* i = std::get_if<int32_t>(&*value)) line += fmt::format(" {}={}", key, *i);
    else line += fmt::format(" {}=<{} chars>", key, std::get<std::string>(*value).size());
  }
  return line;
}

int ExecCode(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

#ifndef __EMSCRIPTEN__  // a browser's store has a rollback journal, no log
// The write-ahead log would otherwise grow to about 4 MB before it starts over, and a killed
// run leaves it at that size: on a small disk the log alone can leave no room for a save.
// A checkpoint every few pages, a log cut back to a small size when it starts over, and a
// tidy at open (best effort: on a full disk it may fail, and the log is still sound) keep it
// to tens of kilobytes. Commits still sync fully, so a kill loses nothing committed.
constexpr int kWalCheckpointPages = 8;
constexpr int kWalSizeLimitBytes = 64 * 1024;

int BoundLog(sqlite3* db) {
  int rc = ExecCode(db, fmt::format("PRAGMA journal_size_limit={};", kWalSizeLimitBytes).c_str());
  if (rc == SQLITE_OK) rc = ExecCode(db, fmt::format("PRAGMA wal_autocheckpoint={};", kWalCheckpointPages).c_str());
  if (rc == SQLITE_OK) ExecCode(db, "PRAGMA wal_checkpoint(TRUNCATE);");
  return rc;
}
#endif

bool IsCorrupt(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The system's error behind a failure that came from a system call, else 0 (the errno
// SQLite keeps may be left over from an earlier, harmless call).
int SystemErrno(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const bool from_system = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL ||
                           primary == SQLITE_READONLY;
  return db && from_system ? sqlite3_system_errno(db) : 0;
}

// SQLite's words for a failure, with the system's when a system call failed.
std::string Reason(sqlite3* db, int rc) {
  std::string why = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int sys = SystemErrno(db, rc);
  if (sys != 0) why += fmt::format(" ({})", std::strerror(sys));
  return why;
}

Prefs::SaveFault FaultOf(int rc, int sys) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT) return Prefs::SaveFault::kDiskFull;
  if (primary == SQLITE_READONLY || sys == EROFS) return Prefs::SaveFault::kReadOnly;
  return Prefs::SaveFault::kOther;
}

struct SideFiles {
  bool main, wal, shm, journal;
};

SideFiles SideFilesOf(const std::string& path) {
  auto has = [](const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
  };
  return {has(path), has(path + "-wal"), has(path + "-shm"), has(path + "-journal")};
}

void RemoveNew(const std::string& path, const SideFiles& before) {
  const SideFiles now = SideFilesOf(path);
  if (now.main && !before.main) ::unlink(path.c_str());
  if (now.wal && !before.wal) ::unlink((path + "-wal").c_str());
  if (now.shm && !before.shm) ::unlink((path + "-shm").c_str());
  if (now.journal && !before.journal) ::unlink((path + "-journal").c_str());
}

// What is at the path, when it is there and is not a regular file: "a folder" ...; else "".
std::string NotRegular(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

// Why the store's file or one of its side files may not be opened as it is, or "".
std::string NotRegularWhy(const std::string& path) {
  if (const std::string what = NotRegular(path); !what.empty()) return fmt::format("it is {}, not a regular file", what);
  for (const char* side : {"-wal", "-shm", "-journal"})
    if (const std::string what = NotRegular(path + side); !what.empty())
      return fmt::format("its side file {}{} is {}, not a regular file", path, side, what);
  return {};
}

// One of this store's own tables as it makes them: the columns, the first the primary key;
// `nullable` when no column but the key may be NOT NULL.
struct TableShape {
  const char* name;
  std::vector<std::string> columns;
  bool nullable;
};

// Why a table of that name is not one this store made (a view, no primary key, a column of
// its own, a NOT NULL the store does not fill, a trigger), or "" (also when it is missing).
std::string ShapeProblem(sqlite3* db, const TableShape& shape) {
  std::string problem;
  auto query = [db](const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    return true;
  };
  auto text = [](sqlite3_stmt* st, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return std::string(t ? t : "");
  };
  std::string type;
  query(fmt::format("SELECT type FROM sqlite_master WHERE name = '{}';", shape.name),
        [&](sqlite3_stmt* st) { type = text(st, 0); });
  if (type.empty()) return {};
  if (type != "table") return fmt::format("\"{}\" is a {}, not a table", shape.name, type);
  struct Column {
    std::string name;
    bool not_null;
    int pk;
  };
  std::vector<Column> columns;
  query(fmt::format("PRAGMA table_info(\"{}\");", shape.name), [&](sqlite3_stmt* st) {
    columns.push_back({text(st, 1), sqlite3_column_int(st, 3) != 0, sqlite3_column_int(st, 5)});
  });
  for (const Column& c : columns) {
    const auto want = std::find(shape.columns.begin(), shape.columns.end(), c.name);
    if (want == shape.columns.end()) return fmt::format("table \"{}\" has a column \"{}\" of its own", shape.name, c.name);
    const bool key = want == shape.columns.begin();
    if (c.pk != (key ? 1 : 0) && c.pk != 0) return fmt::format("table \"{}\" has a primary key of its own", shape.name);
    if (!key && c.not_null && shape.nullable)
      return fmt::format("column \"{}\" of table \"{}\" is NOT NULL", c.name, shape.name);
  }
  for (const std::string& want : shape.columns)
    if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return c.name == want; }))
      return fmt::format("table \"{}\" has no column \"{}\"", shape.name, want);
  const std::string& key = shape.columns.front();
  if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return c.name == key && c.pk == 1; })) {
    std::string twice;
    query(fmt::format("SELECT \"{0}\" FROM \"{1}\" GROUP BY \"{0}\" HAVING count(*) > 1 LIMIT 1;", key, shape.name),
          [&](sqlite3_stmt* st) { twice = text(st, 0); });
    if (!twice.empty()) return fmt::format("table \"{}\" holds \"{}\" more than once", shape.name, twice);
    return fmt::format("table \"{}\" has no primary key", shape.name);
  }
  query(fmt::format("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '{}' LIMIT 1;", shape.name),
        [&](sqlite3_stmt* st) { problem = fmt::format("table \"{}\" has a trigger \"{}\"", shape.name, text(st, 0)); });
  return problem;
}

const TableShape kShapes[] = {
    {"prefs", {"key", "int_value", "text_value"}, true},
    {"meta", {"name", "value"}, false},
};

// The read-only check of a file that is there: kHealthy, or what is wrong with it.
enum class Health { kHealthy, kCorrupt, kUnusable, kForeign };
struct Verdict {
  Health health;
  std::string why;
};

Verdict CheckReadOnly(const std::string& path) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Verdict v{Health::kHealthy, {}};
  sqlite3_stmt* st = nullptr;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &st, nullptr);
  }
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (!first || std::strcmp(first, "ok") != 0)
        v = {Health::kCorrupt, fmt::format("failed its integrity check ({})", first ? first : "no answer")};
      rc = SQLITE_OK;
    }
  }
  if (rc == SQLITE_OK && v.health == Health::kHealthy) {
    // A table of another shape would make every save fail, or play a value other than
    // the file's: such a file is not this game's store, and is left as it is.
    for (const TableShape& shape : kShapes) {
      if (std::string why = ShapeProblem(db, shape); !why.empty()) {
        v = {Health::kForeign, fmt::format("it is not a store of this game ({})", why)};
        break;
      }
    }
  }
  if (rc != SQLITE_OK && rc != SQLITE_DONE) v = {IsCorrupt(rc) ? Health::kCorrupt : Health::kUnusable, Reason(db, rc)};
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (v.health == Health::kCorrupt && v.why.rfind("failed", 0) != 0) v.why = fmt::format("is not a usable database ({})", v.why);
  return v;
}

}  // namespace

Prefs::Prefs() = default;

Prefs::~Prefs() {
  Close();
  Unlock();
}

void Prefs::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void Prefs::Unlock() {
  if (lock_fd_ >= 0) ::close(lock_fd_);  // closing drops the lock; a killed process's goes with it
  lock_fd_ = -1;
}

bool Prefs::Lock(const std::string& dir, OpenResult* result) {
  const std::string file = (std::filesystem::path(dir) / kLockName).string();
  // Never through a link, and never waiting on a pipe: the lock is a plain file of ours.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    const int err = errno;
    result->error = err == ELOOP ? fmt::format("lock file {} is a symbolic link, not a regular file; nothing was changed", file)
                                 : fmt::format("cannot open lock file {}: {}; nothing was changed", file, std::strerror(err));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result->error = fmt::format("lock file {} is not a regular file; nothing was changed", file);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    result->locked = err == EWOULDBLOCK;
    result->error = result->locked ? fmt::format("ZeDi is already running with the data folder {}", dir)
                                   : fmt::format("cannot lock {}: {}; nothing was changed", file, std::strerror(err));
    return false;
  }
  lock_fd_ = fd;
  return true;
}

// SQLite refuses a database whose journal's full path would pass its limit, and says only
// "unable to open"; said plainly here, before anything is made.
static bool PathTooLong(const std::string& dir, std::string* error) {
  std::error_code ec;
  const std::string file = (std::filesystem::absolute(dir, ec) / kFileName).string();
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (!vfs || file.size() + std::strlen("-journal") <= static_cast<size_t>(vfs->mxPathname)) return false;
  *error = fmt::format("cannot open preferences file {}: its path is {} bytes long, and SQLite opens at most {}; "
                       "choose a data folder with a shorter path; nothing was changed",
                       file, file.size(), vfs->mxPathname - static_cast<int>(std::strlen("-journal")));
  return true;
}

Prefs::OpenResult Prefs::Open(const std::string& dir, Log* log) {
  log_ = log;
  Close();
  Unlock();
  values_.clear();
  dirty_.clear();
  moved_aside_.clear();
  OpenResult result;
  if (PathTooLong(dir, &result.error)) return result;
  if (!MakeDirs(dir, &result.error)) return result;
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    result.error = fmt::format("data folder {} is not writable: {}", dir, std::strerror(errno));
    return result;
  }
  if (!Lock(dir, &result)) return result;
  path_ = (std::filesystem::path(dir) / kFileName).string();
  dir_ = dir;
  file_gone_ = false;
  std::string why;
  Opened opened = OpenFile(&why);
  if (opened == Opened::kCorrupt) {
    MoveAside(why);
    opened = OpenFile(&why);  // a fresh file
  }
  if (opened != Opened::kOk) {
    result.error = fmt::format("cannot open preferences file {}: {}; nothing was changed", path_, why);
    Unlock();
    return result;
  }
  result.ok = true;
  return result;
}

void Prefs::MoveAside(const std::string& why) {
  Close();
  const std::string target = RenameAside();
  moved_aside_ = target;
  if (log_) log_->Warn(fmt::format("preferences file {} {}; moved aside to {}; starting with an empty store", path_, why, target));
}

std::string Prefs::RenameAside() {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::string target = fmt::format("{}.bad-{}", path_, stamp);
  for (int n = 1; std::filesystem::exists(target); ++n) target = fmt::format("{}.bad-{}-{}", path_, stamp, n);
  std::error_code ec;
  std::filesystem::rename(path_, target, ec);
  for (const char* side : {"-wal", "-shm"}) {
    std::filesystem::rename(path_ + side, target + side, ec);
  }
  return target;
}

bool Prefs::StillOurFile() const {
  struct stat st {};
  return ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == file_dev_ && st.st_ino == file_ino_;
}

bool Prefs::Recreate() {
  Close();
  std::string why;
  if (!MakeDirs(dir_, &why)) {
    fault_reason_ = why;
    return false;
  }
  // Another file put in its place is kept, moved aside, never written over.
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    const std::string target = RenameAside();
    if (log_) log_->Warn(fmt::format("preferences file {} was replaced during play; the other file moved aside to {}", path_, target));
  }
  // The folder may have gone with its lock: take the lock of the folder as it is now.
  Unlock();
  OpenResult locked;
  if (!Lock(dir_, &locked)) {
    fault_reason_ = locked.error;
    return false;
  }
  if (OpenFile(&why, /*load=*/false) != Opened::kOk) {
    fault_reason_ = why;
    return false;
  }
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (!it->second.value || it->second.dirty) continue;
    it->second.dirty = true;
    dirty_.push_back(it);
  }
  file_gone_ = false;
  if (log_) log_->Info(fmt::format("preferences file {} made again with every value", path_));
  return true;
}

Prefs::Opened Prefs::OpenFile(std::string* why, bool load) {
  const SideFiles before = SideFilesOf(path_);
  if (before.main) {
    // Checked read-only first: a check that needs to write nothing cannot be fooled by a
    // full disk into calling a sound file broken.
    if (std::string why_not = NotRegularWhy(path_); !why_not.empty()) {
      *why = why_not;
      return Opened::kRefused;
    }
    const Verdict v = CheckReadOnly(path_);
    if (v.health != Health::kHealthy) {
      *why = v.why;
      if (v.health != Health::kCorrupt) RemoveNew(path_, before);
      return v.health == Health::kCorrupt ? Opened::kCorrupt : Opened::kRefused;
    }
  }
  const mode_t old_mask = ::umask(0077);  // the file and its journal: owner only
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  ::umask(old_mask);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db_, 1000);
    rc = ExecCode(db_, kJournalMode);
    if (rc == SQLITE_OK) rc = ExecCode(db_, "PRAGMA synchronous=FULL;");
#ifndef __EMSCRIPTEN__
    if (rc == SQLITE_OK) rc = BoundLog(db_);
#endif
    if (rc == SQLITE_OK)
      rc = ExecCode(db_,
                    "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);");
    if (rc == SQLITE_OK)
      rc = ExecCode(db_, fmt::format("INSERT OR IGNORE INTO meta(name, value) VALUES('schema_version', {});", kSchemaVersion).c_str());
    if (rc == SQLITE_OK && load && !Load()) rc = sqlite3_errcode(db_) == SQLITE_OK ? SQLITE_ERROR : sqlite3_errcode(db_);
  }
  struct stat st {};
  if (rc == SQLITE_OK && ::stat(path_.c_str(), &st) == 0) {
    ::chmod(path_.c_str(), 0600);  // only once it is known to be our regular file
    file_dev_ = st.st_dev;
    file_ino_ = st.st_ino;
    return Opened::kOk;
  }
  if (rc == SQLITE_OK) rc = SQLITE_CANTOPEN;
  *why = Reason(db_, rc);
  Close();
  if (load) {
    values_.clear();
    dirty_.clear();
  }
  if (IsCorrupt(rc)) {
    *why = fmt::format("is not a usable database ({})", *why);
    return Opened::kCorrupt;
  }
  // Whatever this attempt made from nothing goes again: the folder is left as it was.
  RemoveNew(path_, before);
  return Opened::kRefused;
}

bool Prefs::Load() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, int_value, text_value FROM prefs;", -1, &st, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!key) continue;
    if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st, 1);
      // A value outside 32 bits cannot have been written by the game: treat it as text.
      if (v >= INT32_MIN && v <= INT32_MAX) {
        values_[key] = Entry{static_cast<int32_t>(v)};
        continue;
      }
      values_[key] = Entry{std::to_string(v)};
    } else if (sqlite3_column_type(st, 2) == SQLITE_TEXT) {
      values_[key] = Entry{std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                       static_cast<size_t>(sqlite3_column_bytes(st, 2)))};
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

const Prefs::Value* Prefs::Live(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() || !it->second.value ? nullptr : &*it->second.value;
}

Prefs::Entries::iterator Prefs::Slot(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  if (!it->second.dirty) {
    it->second.dirty = true;
    dirty_.push_back(it);
  }
  return it;
}

void Prefs::ForgetSaved() {
  for (auto it : dirty_) {
    it->second.dirty = false;
    if (!it->second.value) values_.erase(it);
  }
  dirty_.clear();
}

bool Prefs::HasKey(std::string_view key) const { return Live(key) != nullptr; }

std::optional<int32_t> Prefs::GetInt(std::string_view key) const {
  if (const Value* v = Live(key))
    if (const auto* i = std::get_if<int32_t>(v)) return *i;
  return std::nullopt;
}

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) const { return GetInt(key).value_or(fallback); }

std::optional<std::string> Prefs::GetString(std::string_view key) const {
  if (const Value* v = Live(key))
    if (const auto* s = std::get_if<std::string>(v)) return *s;
  return std::nullopt;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
  auto& slot = Slot(key)->second.value;
  if (int32_t* i = slot ? std::get_if<int32_t>(&*slot) : nullptr) *i = value;  // in place
  else slot = Value{value};
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  auto& slot = Slot(key)->second.value;
  if (std::string* s = slot ? std::get_if<std::string>(&*slot) : nullptr) s->assign(value);  // keeps its buffer
  else slot = Value{std::string(value)};
}

void Prefs::DeleteKey(std::string_view key) { Slot(key)->second.value.reset(); }

bool Prefs::Save() {
  if (dirty_.empty()) return true;
  if (!db_ && !file_gone_) {  // memory-only store: nothing to write
    ForgetSaved();
    ++saves_;
    return true;
  }
  if (!file_gone_ && !StillOurFile()) {
    // Writing on would commit into a file nobody will read again: a failing save, and the
    // next try makes the file again.
    file_gone_ = true;
    ++failed_saves_;
    fault_ = SaveFault::kFileGone;
    fault_reason_ = "the preferences file was deleted or replaced";
    if (log_) log_->Error(fmt::format("preferences not saved to {}: the file was deleted, replaced or moved; it will be made again", path_));
    return false;
  }
  if (file_gone_ && !Recreate()) {
    ++failed_saves_;
    fault_ = SaveFault::kFileGone;
    if (log_) log_->Error(fmt::format("preferences not saved to {}: cannot make the file again: {}", path_, fault_reason_));
    return false;
  }
  std::string error;
  bool ok = Exec(db_, "BEGIN IMMEDIATE;", &error);
  int rc = ok ? SQLITE_OK : sqlite3_errcode(db_);  // taken at the failure: later calls reset it
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  if (ok) {
    ok = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET int_value = ?2, text_value = ?3;",
                            -1, &put, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &del, nullptr) == SQLITE_OK;
    if (!ok) {
      error = sqlite3_errmsg(db_);
      rc = sqlite3_errcode(db_);
    }
  }
  // In key order, as the log line and the file have always seen them.
  std::sort(dirty_.begin(), dirty_.end(), [](auto a, auto b) { return a->first < b->first; });
  for (size_t n = 0; ok && n < dirty_.size(); ++n) {
    const auto& [key, entry] = *dirty_[n];
    const std::optional<Value>& value = entry.value;
    sqlite3_stmt* st = value ? put : del;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (const auto* i = std::get_if<int32_t>(&*value)) {
        sqlite3_bind_int(st, 2, *i);
        sqlite3_bind_null(st, 3);
      } else {
        const auto& s = std::get<std::string>(*value);
        sqlite3_bind_null(st, 2);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      ok = false;
      error = sqlite3_errmsg(db_);
      rc = sqlite3_errcode(db_);
    }
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  // Logged before the commit: a store killed at any moment holds a value some line named.
  if (ok && log_) log_->Info(SavingLine(dirty_));
  if (ok && simulate_fault_ != 0) {
    ok = false;
    rc = simulate_fault_;
    error = sqlite3_errstr(rc);
  }
  if (ok) {
    ++commits_;
    if (commit_watch_) commit_watch_(commits_, CommitMoment::kBefore);
    ok = Exec(db_, "COMMIT;", &error);
    if (!ok) rc = sqlite3_errcode(db_);
  }
  if (!ok) {
    const int sys = simulate_fault_ != 0 ? 0 : SystemErrno(db_, rc);
    if (sys != 0) error += fmt::format(" ({})", std::strerror(sys));
    Exec(db_, "ROLLBACK;");
    ++failed_saves_;
    fault_ = FaultOf(rc, sys);
    fault_reason_ = error;
    if (log_) log_->Error(fmt::format("preferences not saved to {}: {}", path_, error));
    return false;
  }
  const size_t written = dirty_.size();
  ForgetSaved();
  ++saves_;
  if (fault_ != SaveFault::kNone) {
    fault_ = SaveFault::kNone;
    fault_reason_.clear();
    if (log_) log_->Info(fmt::format("preferences saved to {} again: {} changes written", path_, written));
  }
  if (on_commit_) on_commit_();
  if (commit_watch_) commit_watch_(commits_, CommitMoment::kAfter);
  return true;
}

namespace {

std::optional<Prefs::Value> ReadStored(const std::string& path, std::string_view key) {
  sqlite3* db = nullptr;
  std::optional<Prefs::Value> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT int_value, text_value FROM prefs WHERE key = ?1;", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      if (sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st, 0);
        if (v >= INT32_MIN && v <= INT32_MAX) out = Prefs::Value{static_cast<int32_t>(v)};
      } else if (sqlite3_column_type(st, 1) == SQLITE_TEXT) {
        out = Prefs::Value{std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                       static_cast<size_t>(sqlite3_column_bytes(st, 1)))};
      }
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

}  // namespace

std::optional<int32_t> Prefs::ReadStoredInt(const std::string& path, std::string_view key) {
  const auto v = ReadStored(path, key);
  if (const auto* i = v ? std::get_if<int32_t>(&*v) : nullptr) return *i;
  return std::nullopt;
}

std::optional<std::string> Prefs::ReadStoredText(const std::string& path, std::string_view key) {
  const auto v = ReadStored(path, key);
  if (const auto* s = v ? std::get_if<std::string>(&*v) : nullptr) return *s;
  return std::nullopt;
}

}  // namespace host
