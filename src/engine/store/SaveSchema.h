// The schema of a save file: the kv table (and kv_aside, where values the game could not use
// are kept), and what anything else in a file means.
#pragma once
#include <string>

struct sqlite3;

namespace engine {

class SaveSchema {
 public:
  static constexpr const char* kCreateKv =
      "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)";
  // One row per value kept aside: the row as it was stored, why, and when (UTC, ISO 8601).
  static constexpr const char* kCreateAside =
      "CREATE TABLE kv_aside(key TEXT NOT NULL, kind TEXT, value, why TEXT NOT NULL, at TEXT NOT NULL)";

  enum class Layout {
    Empty,     // no schema objects: a new save
    Ours,      // kv (and kv_aside) exactly as the game makes them, nothing else
    Foreign,   // a kv table of key, kind and value among objects the game did not make (a trigger,
               // a view, an index, another table) or with other constraints: its rows are the
               // player's, the rest must not act on them
    NotASave,  // no kv table, or one of another layout
  };

  // Reads the schema of the main database. On Foreign and NotASave, why says what was found. rc
  // is the SQLite result; anything but SQLITE_OK means the schema could not be read.
  static Layout Check(sqlite3* db, int& rc, std::string& why);
};

}  // namespace engine
