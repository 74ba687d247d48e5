// The save's values over any rows a damaged or hand-edited file can hold (any key, any kind
// label the table takes, a value of any SQLite type), read back the way the game reads them:
// a checked read says what it found and never hands out a number outside the range asked
// for, a value set aside survives in kv_aside, and the sound value written over it reads back.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveSchema.h"

namespace {

using engine::KeyValueStore;
using Found = KeyValueStore::Found;

void Exec(sqlite3* db, const char* sql) { FUZZ_CHECK(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK); }

// Rows: [kind byte][value type byte][8 value bytes or text up to 0xFF] key up to 0xFF ...
int MakeSave(const std::string& path, fuzz::Input& in) {
  sqlite3* db = nullptr;
  FUZZ_CHECK(sqlite3_open(path.c_str(), &db) == SQLITE_OK);
  Exec(db, engine::SaveSchema::kCreateKv);
  Exec(db, "BEGIN");
  sqlite3_stmt* put = nullptr;
  FUZZ_CHECK(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?, ?, ?)", -1, &put,
                                nullptr) == SQLITE_OK);
  static const char* const kKinds[] = {"int", "float", "string"};
  int rows = 0;
  while (!in.Empty() && rows < 32) {
    const uint8_t kind = in.Byte();
    const uint8_t type = in.Byte();
    const std::string_view key = in.Until(0xFF);
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(put, 2, kKinds[kind % 3], -1, SQLITE_STATIC);
    switch (type % 5) {
      case 0: sqlite3_bind_int64(put, 3, static_cast<int64_t>(in.Bits64())); break;
      case 1: {
        const uint64_t bits = in.Bits64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        sqlite3_bind_double(put, 3, d);
        break;
      }
      case 2: {
        const std::string_view t = in.Until(0xFF);
        sqlite3_bind_text(put, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        const std::string_view b = in.Until(0xFF);
        sqlite3_bind_blob(put, 3, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_null(put, 3); break;
    }
    if (sqlite3_step(put) == SQLITE_DONE) ++rows;
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  Exec(db, "COMMIT");
  sqlite3_close(db);
  return rows;
}

int AsideRows(const std::string& path) {
  sqlite3* db = nullptr;
  FUZZ_CHECK(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv_aside", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int(s, 0);
  else
    n = 0;  // no table: nothing was set aside
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

template <class T>
void CheckRead(const KeyValueStore::Read<T>& r, T fallback, T min, T max) {
  switch (r.found) {
    case Found::Value:
    case Found::Clamped:
      FUZZ_CHECK(r.value >= min && r.value <= max);
      if constexpr (std::is_floating_point_v<T>) FUZZ_CHECK(std::isfinite(r.value));
      break;
    case Found::Absent:
    case Found::WrongKind:
    case Found::Unreadable:
      FUZZ_CHECK(r.value == fallback);
      break;
  }
}

}  // namespace

FUZZ_TARGET(stored_values) {
  static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Error), true);
  (void)quiet;
  fuzz::Input in(data, size);
  // The ranges the reads ask for (as the game's: money from 0, levels from 0 to a maximum).
  const int64_t lo64 = -static_cast<int64_t>(in.Byte()) * 1000, hi64 = static_cast<int64_t>(in.Bits64() >> 1);
  const int loInt = -static_cast<int>(in.Byte()), hiInt = static_cast<int>(in.Byte()) * 100000;
  const double loReal = in.Byte() & 1 ? 0.0 : -std::numeric_limits<double>::max();
  const std::string dir = fuzz::ScratchDir() + "/store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/save.db";
  MakeSave(path, in);

  std::vector<std::string> keys;
  int keptAside = 0;
  {
    engine::World world;
    KeyValueStore& store = world.Service<KeyValueStore>();
    std::string error;
    if (!store.Open(path, error)) return 0;  // refused with a reason: the file stays as it is
    FUZZ_CHECK(store.GetMovedAsidePath().empty());  // the game's own layout: never a corrupt file
    const std::string dump = store.Dump();
    for (size_t at = 0; at < dump.size();) {
      const size_t end = dump.find('\n', at);
      keys.push_back(dump.substr(at, dump.find('\t', at) - at));
      at = end + 1;
    }
    for (const std::string& key : keys) {
      if (key.find('\\') != std::string::npos) continue;  // escaped in the dump; not the stored key
      CheckRead(store.ReadInt64(key, int64_t{-5}, lo64, hi64), int64_t{-5}, lo64, hi64);
      CheckRead(store.ReadInt64(key, int64_t{9}, INT64_MIN, INT64_MAX), int64_t{9}, INT64_MIN, INT64_MAX);
      CheckRead(store.ReadInt(key, 3, loInt, hiInt), 3, loInt, hiInt);
      CheckRead(store.ReadInt(key, 4, INT_MIN, INT_MAX), 4, INT_MIN, INT_MAX);
      const auto real = store.ReadNumber(key, 0.5, loReal, std::numeric_limits<double>::max());
      CheckRead(real, 0.5, loReal, std::numeric_limits<double>::max());
      store.GetInt(key);
      store.GetInt64(key);
      FUZZ_CHECK(!std::isnan(store.GetFloat(key)));
      store.GetString(key);
      if (!real.Sound()) {
        FUZZ_CHECK(store.KeepAside(key, KeyValueStore::Describe(real.found)));
        ++keptAside;
        store.SetInt64(key, 42);
      }
    }
    FUZZ_CHECK(store.Save());
  }
  if (keptAside == 0) return 0;
  FUZZ_CHECK(AsideRows(path) == keptAside);
  engine::World world;
  KeyValueStore& store = world.Service<KeyValueStore>();
  std::string error;
  FUZZ_CHECK(store.Open(path, error));
  for (const std::string& key : keys) {
    if (key.find('\\') != std::string::npos) continue;
    const auto r = store.ReadNumber(key, 0.5);
    FUZZ_CHECK(r.Sound());
  }
  return 0;
}
