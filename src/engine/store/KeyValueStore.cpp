#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

const char* const kKindNames[] = {"int", "float", "string"};

const char* KindName(KeyValueStore::Kind k) { return kKindNames[static_cast<int>(k)]; }

bool ParseKind(const unsigned char* text, KeyValueStore::Kind& out) {
  if (!text) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(text), kKindNames[i]) == 0) {
      out = static_cast<KeyValueStore::Kind>(i);
      return true;
    }
  }
  return false;
}

// Results that mean the file itself is not a usable store, rather than a passing trouble of
// the machine (busy, full, out of memory, read-only) that moving the file would not cure.
bool IsUnusable(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return true;
    default:
      return false;
  }
}

std::string ErrorText(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &t);
  return buf;
}

// Moves path and its journal files to <path>.corrupt-<UTC time> (numbered when taken), so the
// fresh store cannot pick up a stale journal and nothing is ever overwritten.
bool MoveAside(const std::string& path, std::string& moved, std::string& error) {
  const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
  const std::string base = path + ".corrupt-" + UtcStamp();
  std::string target = base;
  for (int n = 2;; ++n) {
    bool taken = Exists(target);
    for (const char* c : kCompanions) taken = taken || Exists(target + c);
    if (!taken) break;
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = "cannot move " + path + " to " + target + ": " + ec.message();
    return false;
  }
  for (const char* c : kCompanions) {
    if (!Exists(path + c)) continue;
    fs::rename(path + c, target + c, ec);
    if (ec) {
      error = "cannot move " + path + c + " aside: " + ec.message();
      return false;
    }
  }
  moved = target;
  return true;
}

int Prepare(sqlite3* db, const char* sql, std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)>& out) {
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  out.reset(s);
  return rc;
}

void Finalize(sqlite3_stmt* s) { sqlite3_finalize(s); }

using Scratch = std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)>;

// Runs a statement that returns one text column; collects the first row's text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  Scratch s(nullptr, Finalize);
  int rc = Prepare(db, sql, s);
  if (rc != SQLITE_OK) return rc;
  out.clear();
  rc = sqlite3_step(s.get());
  if (rc == SQLITE_ROW) {
    if (const unsigned char* t = sqlite3_column_text(s.get(), 0)) out = reinterpret_cast<const char*>(t);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// 1: the kv table as expected; 0: an empty database; -1: anything else (why says what).
int CheckLayout(sqlite3* db, int& rc, std::string& why) {
  Scratch s(nullptr, Finalize);
  rc = Prepare(db, "PRAGMA table_info(kv)", s);
  if (rc != SQLITE_OK) return -1;
  static const char* const kColumns[] = {"key", "kind", "value"};
  int n = 0;
  bool ok = true;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    const int pk = sqlite3_column_int(s.get(), 5);
    if (n >= 3 || !name || sqlite3_stricmp(name, kColumns[n]) != 0 || (pk != 0) != (n == 0)) ok = false;
    ++n;
  }
  if (rc != SQLITE_DONE) return -1;
  rc = SQLITE_OK;
  if (n == 3 && ok) return 1;
  if (n > 0) {
    why = "table kv has another layout";
    return -1;
  }
  std::string tables;
  rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables);
  if (rc != SQLITE_OK) return -1;
  if (tables != "0") {
    why = "not a save: it holds other tables";
    return -1;
  }
  return 0;
}

}  // namespace

void KeyValueStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

KeyValueStore::KeyValueStore(World& world) {
  StartInMemory();
  world.AddHook(Phase::Commit, kCommitHookOrder, [this] {
    if (HasUnsavedChanges()) Commit();
  });
}

KeyValueStore::~KeyValueStore() { CloseDatabase(); }

std::string KeyValueStore::DefaultPath() {
  // XDG: a relative XDG_DATA_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/pressmora/save.db";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/pressmora/save.db";
  return "pressmora/save.db";
}

bool KeyValueStore::Open(const std::string& path, std::string& error) {
  CloseDatabase();
  movedAside_.clear();
  auto fail = [&](std::string message) {
    error = std::move(message);
    lock_.Release();
    StartInMemory();
    return false;
  };
  if (path.empty()) return fail("no save path given");

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return fail("cannot make the folder " + parent.string() + " for the save: " + ec.message());
  }

  std::string why;
  bool busy = false;
  if (!lock_.Acquire(path + ".lock", why, &busy))
    return fail(busy ? "another instance uses the save " + path + "; close it first" : why);

  bool unusable = false;
  if (!OpenDatabase(path, why, unusable)) {
    if (!unusable || !Exists(path)) return fail("cannot open the save " + path + ": " + why);
    std::string moved, moveError;
    if (!MoveAside(path, moved, moveError))
      return fail("the save " + path + " is unreadable (" + why + ") and " + moveError);
    Log::Error("the save %s was unreadable (%s); moved it to %s and started a fresh one", path.c_str(), why.c_str(),
               moved.c_str());
    movedAside_ = moved;
    if (!OpenDatabase(path, why, unusable)) return fail("cannot make a fresh save " + path + ": " + why);
  }
  path_ = path;
  return true;
}

void KeyValueStore::OpenInMemory() {
  CloseDatabase();
  movedAside_.clear();
  StartInMemory();
}

void KeyValueStore::StartInMemory() {
  std::string why;
  bool unusable = false;
  if (!OpenDatabase(":memory:", why, unusable)) Log::Error("cannot start an in-memory store: %s", why.c_str());
}

void KeyValueStore::CloseDatabase() {
  if (db_) Save();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  upsert_.reset();
  delete_.reset();
  clear_.reset();
  db_.reset();  // the last connection checkpoints and removes the WAL
  lock_.Release();
  path_.clear();
  entries_.clear();
  deleted_.clear();
  dirtyCount_ = 0;
  clearAll_ = false;
  failing_ = false;
}

bool KeyValueStore::OpenDatabase(const std::string& path, std::string& why, bool& unusable) {
  unusable = false;
  const bool memory = path == ":memory:";
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
  auto failed = [&](int code) {
    why = ErrorText(raw, code);
    unusable = IsUnusable(code);
    return false;
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(raw, 1);

  // Checked before anything is written, so an unreadable file is moved aside untouched: not
  // even closing may checkpoint a left-over log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string text;
  if ((rc = QueryText(raw, "PRAGMA integrity_check", text)) != SQLITE_OK) return failed(rc);
  if (text != "ok") {
    why = "integrity check failed: " + text;
    unusable = true;
    return false;
  }
  const int layout = CheckLayout(raw, rc, why);
  if (rc != SQLITE_OK) return failed(rc);
  if (layout < 0) {
    unusable = true;
    return false;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  if (!memory) {
    // WAL with synchronous=NORMAL: a commit is a single append to the WAL, so every committed
    // frame survives the process being killed (the data is in the OS by then), and a crash mid-
    // commit leaves the last good state. Only a power loss may drop the last few commits, never
    // corrupting the file; FULL would add an fsync per committed frame on the main thread.
    if ((rc = QueryText(raw, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failed(rc);
    if (text != "wal") {
      why = "cannot use a write-ahead log (journal mode " + text + ")";
      return false;
    }
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return failed(rc);
  }
  if (layout == 0) {
    rc = sqlite3_exec(raw,
                      "CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                      "CHECK(kind IN ('int','float','string')), value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
  }

  Map loaded;
  {
    Scratch s(nullptr, Finalize);
    if ((rc = Prepare(raw, "SELECT key, kind, value FROM kv", s)) != SQLITE_OK) return failed(rc);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
      Entry e;
      if (!key || !ParseKind(sqlite3_column_text(s.get(), 1), e.kind)) {
        why = "a row without a key or with an unknown kind";
        unusable = true;
        return false;
      }
      switch (e.kind) {
        case Kind::Int: e.i = sqlite3_column_int64(s.get(), 2); break;
        case Kind::Float: e.f = sqlite3_column_double(s.get(), 2); break;
        case Kind::String: {
          const unsigned char* t = sqlite3_column_text(s.get(), 2);
          if (t) e.s.assign(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s.get(), 2));
          break;
        }
      }
      e.stored = true;
      loaded.emplace(std::string(key, sqlite3_column_bytes(s.get(), 0)), std::move(e));
    }
    if (rc != SQLITE_DONE) return failed(rc);
  }

  Statement statements[6];
  const char* const sql[6] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK",
                              "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)",
                              "DELETE FROM kv WHERE key = ?1", "DELETE FROM kv"};
  for (int i = 0; i < 6; ++i) {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v3(raw, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    statements[i].reset(s);
    if (rc != SQLITE_OK) return failed(rc);
  }
  begin_ = std::move(statements[0]);
  commit_ = std::move(statements[1]);
  rollback_ = std::move(statements[2]);
  upsert_ = std::move(statements[3]);
  delete_ = std::move(statements[4]);
  clear_ = std::move(statements[5]);
  db_ = std::move(db);
  entries_.swap(loaded);
  return true;
}

const KeyValueStore::Entry* KeyValueStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const Entry* e = Find(key);
  if (!e || e->kind != Kind::Int || e->i < INT_MIN || e->i > INT_MAX) return defaultValue;
  return static_cast<int>(e->i);
}

int64_t KeyValueStore::GetInt64(std::string_view key, int64_t defaultValue) const {
  const Entry* e = Find(key);
  return e && e->kind == Kind::Int ? e->i : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Find(key);
  return e && e->kind == Kind::Float ? static_cast<float>(e->f) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Find(key);
  return e && e->kind == Kind::String ? e->s : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

KeyValueStore::Entry& KeyValueStore::Write(std::string_view key, Kind kind) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{}).first;
    it->second.kind = kind;
    MarkDirty(it->second);
  } else if (it->second.kind != kind) {
    if (it->second.kind == Kind::String) std::string().swap(it->second.s);
    it->second.kind = kind;
    MarkDirty(it->second);
  }
  return it->second;
}

void KeyValueStore::MarkDirty(Entry& e) {
  if (e.dirty) return;
  e.dirty = true;
  ++dirtyCount_;
}

void KeyValueStore::SetInt64(std::string_view key, int64_t value) {
  Entry& e = Write(key, Kind::Int);
  if (e.i == value) return;
  e.i = value;
  MarkDirty(e);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
  Entry& e = Write(key, Kind::Float);
  const double d = value;
  if (std::memcmp(&e.f, &d, sizeof d) == 0) return;  // bitwise: -0 and NaN count as changes
  e.f = d;
  MarkDirty(e);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Entry& e = Write(key, Kind::String);
  if (e.s == value) return;
  e.s.assign(value);
  MarkDirty(e);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  if (it->second.dirty) --dirtyCount_;
  if (it->second.stored) deleted_.push_back(it->first);
  entries_.erase(it);
}

void KeyValueStore::DeleteAll() {
  bool anyStored = !deleted_.empty();
  for (const auto& [key, e] : entries_) anyStored = anyStored || e.stored;
  entries_.clear();
  deleted_.clear();
  dirtyCount_ = 0;
  clearAll_ = clearAll_ || anyStored;
}

bool KeyValueStore::Save() { return !HasUnsavedChanges() || Commit(); }

bool KeyValueStore::Commit() {
  if (!db_) return false;
  sqlite3_stmt* failedAt = nullptr;
  auto run = [&](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE && !failedAt) failedAt = s;
    return rc == SQLITE_DONE;
  };
  if (run(begin_.get())) {
    if (clearAll_) run(clear_.get());
    for (const std::string& key : deleted_) {
      if (failedAt) break;
      sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      run(delete_.get());
    }
    for (auto& [key, e] : entries_) {
      if (failedAt) break;
      if (!e.dirty) continue;
      sqlite3_stmt* s = upsert_.get();
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(s, 2, KindName(e.kind), -1, SQLITE_STATIC);
      switch (e.kind) {
        case Kind::Int: sqlite3_bind_int64(s, 3, e.i); break;
        case Kind::Float: sqlite3_bind_double(s, 3, e.f); break;
        case Kind::String: sqlite3_bind_text(s, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC); break;
      }
      run(s);
    }
    if (!failedAt) run(commit_.get());
    sqlite3_clear_bindings(delete_.get());
    sqlite3_clear_bindings(upsert_.get());
  }
  if (failedAt) {
    if (!sqlite3_get_autocommit(db_.get())) run(rollback_.get());
    // Kept pending: the next frame tries again. Logged once per run of failures.
    if (!failing_) Log::Error("saving %s failed: %s", path_.empty() ? "the store" : path_.c_str(), sqlite3_errmsg(db_.get()));
    failing_ = true;
    return false;
  }
  failing_ = false;
  for (auto& [key, e] : entries_) {
    if (!e.dirty) continue;
    e.dirty = false;
    e.stored = true;
  }
  deleted_.clear();
  dirtyCount_ = 0;
  clearAll_ = false;
  ++commitCount_;
  return true;
}

std::string KeyValueStore::Dump() const {
  std::string out;
  char number[32];
  for (const auto& [key, e] : entries_) {
    auto escaped = [&out](std::string_view text) {
      for (char c : text) {
        switch (c) {
          case '\\': out += "\\\\"; break;
          case '\n': out += "\\n"; break;
          case '\t': out += "\\t"; break;
          case '\r': out += "\\r"; break;
          default: out += c;
        }
      }
    };
    escaped(key);
    out += '\t';
    out += KindName(e.kind);
    out += '\t';
    switch (e.kind) {
      case Kind::Int: out.append(number, std::to_chars(number, number + sizeof number, e.i).ptr); break;
      case Kind::Float: out.append(number, std::to_chars(number, number + sizeof number, e.f).ptr); break;
      case Kind::String: escaped(e.s); break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace engine
