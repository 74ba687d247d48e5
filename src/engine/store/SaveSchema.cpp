/*
 * Classifies an open SQLite database by walking its schema table once, sorting what it finds into
 * the game's own objects and extras. The flags and the list of extras then decide the layout. If
 * the stored SQL of kv is not the game's own, its columns are inspected as well, to tell a usable
 * kv from an unrelated table.
 */
#include "engine/store/SaveSchema.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "engine/core/Printable.h"

namespace engine {

namespace {

struct Finalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// SQL NULL and an empty string both come back empty, so Check asks for the column type where the
// difference matters.
std::string Text(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s, column)) : std::string();
}

// kv has the columns key (the primary key), kind and value, in that order.
bool HasKvColumns(sqlite3* db, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &raw, nullptr);
  Statement s(raw);
  if (rc != SQLITE_OK) return false;
  static const char* const kColumns[] = {"key", "kind", "value"};
  int n = 0;
  bool ok = true;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    const std::string name = Text(s.get(), 1);
    const int pk = sqlite3_column_int(s.get(), 5);
    // Column 5 is the position within the primary key, 0 for a column outside it, so key alone
    // must be the primary key. Testing n first keeps kColumns[n] in bounds.
    if (n >= 3 || sqlite3_stricmp(name.c_str(), kColumns[n]) != 0 || (pk != 0) != (n == 0)) ok = false;
    ++n;
  }
  if (rc != SQLITE_DONE) return false;
  rc = SQLITE_OK;
  // Too few columns cause no mismatch in the loop, hence the count.
  return ok && n == 3;
}

}  // namespace

SaveSchema::Layout SaveSchema::Check(sqlite3* db, int& rc, std::string& why) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &raw, nullptr);
  Statement s(raw);
  if (rc != SQLITE_OK) return Layout::NotASave;
  int objects = 0;
  bool kv = false, kvExact = false;
  std::vector<std::string> others;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    ++objects;
    const std::string type = Text(s.get(), 0), name = Text(s.get(), 1), sql = Text(s.get(), 2);
    const bool noSql = sqlite3_column_type(s.get(), 2) == SQLITE_NULL;
    if (type == "table" && name == "kv") {
      kv = true;
      // A comparison of text: a kv declared with other spacing is not exact and goes to the column
      // check.
      kvExact = sql == kCreateKv;
    } else if (type == "index" && name == "sqlite_autoindex_kv_1" && noSql) {
      // kv's primary key
    } else if (!(type == "table" && name == "kv_aside" && sql == kCreateAside)) {
      others.push_back(type + " " + text::Printable(name));
    }
  }
  if (rc != SQLITE_DONE) return Layout::NotASave;
  rc = SQLITE_OK;
  if (objects == 0) return Layout::Empty;
  if (!kv) {
    why = "not a save: it holds other tables";
    return Layout::NotASave;
  }
  if (!kvExact) {
    if (!HasKvColumns(db, rc)) {
      rc = SQLITE_OK;  // a kv that cannot even be described (a virtual table) is no save either
      why = "table kv has another layout";
      return Layout::NotASave;
    }
    // Put first so that the shortened list below still shows it.
    others.insert(others.begin(), "table kv with other constraints");
  }
  if (others.empty()) return Layout::Ours;
  why = "it holds what the game does not make: ";
  // Four extras are all named; five become four names "and 1 more".
  const size_t shown = others.size() < 5 ? others.size() : 4;
  for (size_t i = 0; i < shown; ++i) why += (i ? ", " : "") + others[i];
  if (shown < others.size()) why += " and " + std::to_string(others.size() - shown) + " more";
  return Layout::Foreign;
}

}  // namespace engine
