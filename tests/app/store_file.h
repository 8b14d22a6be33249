#pragma once
// Reads and seeds the program's preferences file directly, as another process would.

#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zedi::testing {

inline std::string StoreFile(const std::string& dir) { return dir + "/prefs.sqlite3"; }

// Every key with its integer or text value, as text.
inline std::map<std::string, std::string> StoredKeys(const std::string& dir) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(StoreFile(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, coalesce(int_value, text_value) FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// Writes integer keys before the program's first run, in the program's own table layout.
inline bool SeedStore(const std::string& dir, const std::vector<std::pair<std::string, int>>& ints) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(StoreFile(dir).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const auto& [key, value] : ints) {
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL)", -1,
                                  &st, nullptr) == SQLITE_OK;
    if (st) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, value);
      ok = ok && sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace zedi::testing
