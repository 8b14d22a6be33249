#include "host/prefs.h"

#include <sqlite3.h>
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

}  // namespace

Prefs::Prefs() = default;

Prefs::~Prefs() { Close(); }

void Prefs::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

Prefs::OpenResult Prefs::Open(const std::string& dir, Log* log) {
  log_ = log;
  Close();
  values_.clear();
  dirty_.clear();
  OpenResult result;
  if (!MakeDirs(dir, &result.error)) return result;
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    result.error = fmt::format("data folder {} is not writable: {}", dir, std::strerror(errno));
    return result;
  }
  path_ = (std::filesystem::path(dir) / kFileName).string();
  if (!OpenFile(log)) {
    // A second try on a fresh file; failing that the folder itself is unusable.
    if (!OpenFile(log)) {
      result.error = fmt::format("cannot open preferences file {}", path_);
      return result;
    }
  }
  result.ok = true;
  return result;
}

void Prefs::MoveAside(const std::string& why) {
  Close();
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
  moved_aside_ = target;
  if (log_) log_->Warn(fmt::format("preferences file {} {}; moved aside to {}; starting with an empty store", path_, why, target));
}

bool Prefs::OpenFile(Log* log) {
  const bool existed = std::filesystem::exists(path_);
  const mode_t old_mask = ::umask(0077);  // the file and its journal: owner only
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  ::umask(old_mask);
  if (rc != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (existed) {
      MoveAside(fmt::format("cannot be opened ({})", why));
    } else {
      Close();
      if (log) log->Error(fmt::format("cannot create preferences file {}: {}", path_, why));
    }
    return false;
  }
  ::chmod(path_.c_str(), 0600);
  sqlite3_busy_timeout(db_, 1000);
  std::string error;
  bool healthy = Exec(db_, kJournalMode, &error) &&
                 Exec(db_, "PRAGMA synchronous=FULL;", &error);
  if (healthy) {
    sqlite3_stmt* st = nullptr;
    healthy = sqlite3_prepare_v2(db_, "PRAGMA integrity_check;", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    if (!healthy) error = "failed its integrity check";
    sqlite3_finalize(st);
  }
  if (healthy) {
    healthy = Exec(db_,
                   "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                   "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);",
                   &error) &&
              Exec(db_, fmt::format("INSERT OR IGNORE INTO meta(name, value) VALUES('schema_version', {});", kSchemaVersion).c_str(), &error) &&
              Load();
    if (!healthy && error.empty()) error = "holds no readable preferences table";
  }
  if (!healthy) {
    if (existed) {
      MoveAside(error.rfind("failed", 0) == 0 ? error : fmt::format("is not a usable database ({})", error));
    } else {
      Close();
      if (log) log->Error(fmt::format("cannot set up preferences file {}: {}", path_, error));
    }
    values_.clear();
    dirty_.clear();
    return false;
  }
  return true;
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
  if (!db_) {  // memory-only store: nothing to write
    ForgetSaved();
    ++saves_;
    return true;
  }
  std::string error;
  bool ok = Exec(db_, "BEGIN IMMEDIATE;", &error);
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  if (ok) {
    ok = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET int_value = ?2, text_value = ?3;",
                            -1, &put, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &del, nullptr) == SQLITE_OK;
    if (!ok) error = sqlite3_errmsg(db_);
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
    }
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  // Logged before the commit: a store killed at any moment holds a value some line named.
  if (ok && log_) log_->Info(SavingLine(dirty_));
  if (ok && simulate_full_) {
    ok = false;
    error = sqlite3_errstr(SQLITE_FULL);
  }
  if (ok) ok = Exec(db_, "COMMIT;", &error);
  if (!ok) {
    Exec(db_, "ROLLBACK;");
    ++failed_saves_;
    if (log_) log_->Error(fmt::format("preferences not saved to {}: {}", path_, error));
    return false;
  }
  ForgetSaved();
  ++saves_;
  if (on_commit_) on_commit_();
  return true;
}

}  // namespace host
