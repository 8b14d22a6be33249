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
    bool locked = false;  // another copy of the game holds the folder
    std::string error;    // one line naming the path and the reason, when !ok
  };
  // Opens (or creates) `dir`/prefs.sqlite3. The folder is made 0700 and the file 0600.
  // Anything at the file's path (or its side files') that is not a regular file, and a
  // file whose tables are not shaped as this store makes them, is refused untouched.
  // First takes an advisory lock on `dir`/prefs.lock for the life of the store: a second
  // copy of the game on the same folder is refused. Only a file SQLite calls corrupt or
  // not a database (or that fails an integrity check read-only) is moved aside, never
  // deleted, with a warning, and the store starts empty. Any other failure (full disk,
  // I/O error, read-only or unreadable file or folder, a busy file) changes no file and
  // fails the open.
  OpenResult Open(const std::string& dir, Log* log);

  bool HasKey(std::string_view key) const;
  std::optional<int32_t> GetInt(std::string_view key) const;       // missing or text: nullopt
  int32_t GetInt(std::string_view key, int32_t fallback) const;
  std::optional<std::string> GetString(std::string_view key) const;  // missing or int: nullopt
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Writes the changed keys in one transaction. False (and a logged error) when the
  // commit fails: the changes stay pending, each key at its latest value, and are tried
  // again by the next Save(). A file that is no longer the one opened (deleted, replaced,
  // moved) fails the save; the next Save() makes the file again and writes every key.
  bool Save();
  int SaveCount() const { return saves_; }          // successful saves with changes
  int FailedSaveCount() const { return failed_saves_; }
  size_t PendingCount() const { return dirty_.size(); }

  // Why the last save failed; kNone once a save has succeeded again.
  enum class SaveFault { kNone, kDiskFull, kReadOnly, kFileGone, kOther };
  SaveFault Failing() const { return fault_; }
  const std::string& FailureReason() const { return fault_reason_; }  // SQLite's words
  bool Persistent() const { return db_ != nullptr || file_gone_; }
  const std::string& Path() const { return path_; }
  const std::string& MovedAsidePath() const { return moved_aside_; }  // "" unless one was

  // A fresh read-only look at what the file at `path` holds for `key`, past this store's
  // memory: nullopt when the file, the key or that kind of value is not there.
  static std::optional<int32_t> ReadStoredInt(const std::string& path, std::string_view key);
  static std::optional<std::string> ReadStoredText(const std::string& path, std::string_view key);

  // Test hooks: make every later commit fail with an SQLite result code (0: none).
  void SimulateFault(int sqlite_code) { simulate_fault_ = sqlite_code; }
  void SimulateFullDisk(bool on) { SimulateFault(on ? 13 /* SQLITE_FULL */ : 0); }

 using Value = std::variant<int32_t, std::string>;

  // Called after every successful commit (a browser copies the data folder to lasting storage).
  void SetCommitHook(std::function<void()> hook) { on_commit_ = std::move(hook); }
  // Called with the commit's number (1, 2, ...) just before it is made and just after it
  // succeeded: a kill test stops the process there.
  enum class CommitMoment { kBefore, kAfter };
  void SetCommitWatch(std::function<void(int commit, CommitMoment)> watch) { commit_watch_ = std::move(watch); }
  int CommitCount() const { return commits_; }  // commits begun (each numbered for the watch)

 private:
  enum class Opened { kOk, kCorrupt, kRefused };
  bool Lock(const std::string& dir, OpenResult* result);
  Opened OpenFile(std::string* why, bool load = true);  // load: read the keys into an empty memory
  bool Load();
  bool StillOurFile() const;  // the path still names the file that was opened
  bool Recreate();            // a new file at the path, every key marked to be written
  void MoveAside(const std::string& why);
  std::string RenameAside();  // the file and its side files to a free ".bad-N" name; the name
  void Close();
  void Unlock();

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
  int saves_ = 0, failed_saves_ = 0, commits_ = 0;
  std::string dir_;
  unsigned long long file_dev_ = 0, file_ino_ = 0;  // the file opened
  bool file_gone_ = false;                          // noticed by a save: the next one makes it again
  int lock_fd_ = -1;
  SaveFault fault_ = SaveFault::kNone;
  std::string fault_reason_;
  int simulate_fault_ = 0;
  std::function<void()> on_commit_;
  std::function<void(int, CommitMoment)> commit_watch_;
};

}  // namespace host
