#pragma once
// The preferences store: 32-bit integers and texts by key, in one SQLite file.
// Writes change memory only; Save() writes every changed key in one transaction.
// A key holding the other kind of value reads as missing.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace host {

class Log;

class Prefs {
 public:
  // Memory only: nothing is written anywhere (tools and benchmarks).
  Prefs();
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  struct OpenResult {
    bool ok = false;
    std::string error;  // one line naming the path, when !ok
  };
  // Opens (or creates) `dir`/prefs.sqlite3. The folder is made 0700 and the file 0600.
  // A file that cannot be opened or fails its integrity check is moved aside (never
  // deleted), with a warning in the log, and the store starts empty.
  // Fails only when the folder cannot be created or written.
  OpenResult Open(const std::string& dir, Log* log);

  bool HasKey(std::string_view key) const;
  std::optional<int32_t> GetInt(std::string_view key) const;       // missing or text: nullopt
  int32_t GetInt(std::string_view key, int32_t fallback) const;
  std::optional<std::string> GetString(std::string_view key) const;  // missing or int: nullopt
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Writes the changed keys in one transaction. False (and a logged error) when the
  // commit fails: the changes stay pending and are tried again by the next Save().
  bool Save();
  int SaveCount() const { return saves_; }          // successful saves with changes
  int FailedSaveCount() const { return failed_saves_; }
  bool Persistent() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }
  const std::string& MovedAsidePath() const { return moved_aside_; }  // "" unless one was

  // Called after every successful commit (a browser copies the data folder to lasting storage).
  void SetCommitHook(std::function<void()> hook) { on_commit_ = std::move(hook); }

  // Test hook: make every later commit fail as a full disk would (SQLITE_FULL).
  void SimulateFullDisk(bool on) { simulate_full_ = on; }

 private:
  using Value = std::variant<int32_t, std::string>;
  bool OpenFile(Log* log);
  bool Load();
  void MoveAside(const std::string& why);
  void Close();

  // One node a key for the life of the store, so a write of a known key allocates nothing.
  struct Entry {
    std::optional<Value> value;  // nullopt: deleted, kept until saved
    bool dirty = false;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;
  Entries::iterator Slot(std::string_view key);  // found or made, and marked changed
  const Value* Live(std::string_view key) const;
  void ForgetSaved();  // clears the changed marks and drops saved deletions

  Entries values_;
  std::vector<Entries::iterator> dirty_;  // changed since the last save, each once
  sqlite3* db_ = nullptr;
  Log* log_ = nullptr;
  std::string path_, moved_aside_;
  int saves_ = 0, failed_saves_ = 0;
  bool simulate_full_ = false;
  std::function<void()> on_commit_;
};

}  // namespace host
