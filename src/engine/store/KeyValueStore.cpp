#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/store/SaveFiles.h"
#include "engine/store/SaveSchema.h"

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

// Results that mean the file itself is no sound database, rather than a trouble of the
// machine (no access, busy, full, out of memory) that moving the file would not cure.
bool IsCorruption(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

std::string ErrorText(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

void Finalize(sqlite3_stmt* s) { sqlite3_finalize(s); }
using Scratch = std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)>;

int Prepare(sqlite3* db, const char* sql, Scratch& out) {
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  out.reset(s);
  return rc;
}

// Runs a statement that returns one column; collects the first row as text.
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

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
  std::string text;
  const int rc = QueryText(db, sql, text);
  if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
  return rc;
}

// A decimal number as the whole text: an optional sign, digits, a fraction, an exponent.
// Finite only: "inf", "nan" and "1e309" (out of range) are refused.
bool ParseReal(std::string_view s, double& out) {
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty() || s.starts_with('+') || !(std::isdigit(static_cast<unsigned char>(s.back())) || s.back() == '.'))
    return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseWhole(std::string_view s, int64_t& out) {
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty() || s.starts_with('+')) return false;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s, column)) : std::string();
}

// The stored value as a text for messages, as SQL writes it: NULL, a number, a 'text', a blob as
// x'..' (cut short).
std::string RawText(sqlite3_stmt* s, int column) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL: return "NULL";
    case SQLITE_BLOB: {
      static const char kHex[] = "0123456789abcdef";
      const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(s, column));
      const int n = sqlite3_column_bytes(s, column);
      std::string out = "x'";
      for (int i = 0; i < n && i < 32; ++i) {
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 0xf];
      }
      return out + (n > 32 ? "...'" : "'");
    }
    case SQLITE_TEXT: return "'" + ColumnText(s, column) + "'";
    default: return ColumnText(s, column);
  }
}

uint32_t NewSaveId() {
  std::random_device device;
  uint32_t id = 0;
  while (id == 0) id = device() & 0x7fffffffu;  // the header holds a signed 32-bit number
  return id;
}

}  // namespace

void KeyValueStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

KeyValueStore::KeyValueStore(World& world) : world_(world) {
  StartInMemory();
  world.AddHook(Phase::Commit, kCommitHookOrder, [this] {
    if (!HasUnsavedChanges()) return;
    // After a failure the changes wait a few seconds: a full disk is not retried every frame.
    const double now = world_.GetTime().unscaledTime;
    if (failing_ && now < nextRetry_) return;
    if (!Commit()) nextRetry_ = now + kRetrySeconds;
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

bool KeyValueStore::Fail(std::string message, std::string& error) {
  error = std::move(message);
  CloseDatabase();
  StartInMemory();
  return false;
}

KeyValueStore::FileFacts KeyValueStore::LookAtFile(const std::string& real) const {
  FileFacts facts;
  facts.hadLog = SaveFiles::CompanionSize(real, "-wal") > 0;
  facts.empty = lock_.Size() == 0;
  // The database header: "SQLite format 3\0" ... the application id at offset 68, big-endian.
  unsigned char header[100];
  if (lock_.ReadAt(0, header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
      std::memcmp(header, "SQLite format 3", 16) == 0) {
    facts.header = true;
    facts.headerId = (uint32_t{header[68]} << 24) | (uint32_t{header[69]} << 16) | (uint32_t{header[70]} << 8) | header[71];
  }
  return facts;
}

bool KeyValueStore::Open(const std::string& path, std::string& error) {
  CloseDatabase();
  movedAside_.clear();
  if (path.empty()) return Fail("no save path given", error);
  const std::string name = text::Printable(path);

  std::string real, why;
  if (!SaveFiles::Resolve(path, real, why)) return Fail(why, error);
  bool busy = false;
  if (!lock_.Acquire(real, why, &busy))
    return Fail("the save " + name + " " + why + (busy ? "; close it first" : ""), error);

  const unsigned logFiles = SaveFiles::LogFiles(real);
  Opened opened = OpenDatabase(real, LookAtFile(real), why);
  if (opened == Opened::Ok) {
    path_ = real;
    return true;
  }
  if (opened == Opened::Failed) {
    // Untouched: no empty file or log files left behind where there were none.
    const bool made = lock_.Created();
    CloseDatabase();
    SaveFiles::RemoveMadeLogFiles(real, logFiles);
    if (made) std::remove(real.c_str());
    return Fail("cannot open the save " + name + ": " + why, error);
  }

  // The file opened but is no sound save: it goes aside as it is, and nothing is written over it.
  std::string moved, moveError;
  {
    FileLock held = std::move(lock_);  // the file stays locked until it has its new name
    CloseDatabase();
    SaveFiles::RemoveMadeLogFiles(real, logFiles);
    const char* tag = opened == Opened::Corrupt ? "corrupt" : "foreign";
    if (!SaveFiles::MoveAside(real, tag, moved, moveError))
      return Fail("the save " + name + " is no sound save (" + why + ") and " + moveError, error);
  }
  const std::string movedName = text::Printable(moved);
  // The main file without a foreign log is this save as of its last checkpoint.
  if (opened == Opened::ForeignLog && !SaveFiles::Copy(moved, real, moveError))
    return Fail("the save " + name + " had a foreign log (moved aside to " + movedName + ") and " + moveError, error);
  std::string freshWhy;
  if (!lock_.Acquire(real, freshWhy, &busy)) return Fail("the save " + name + " " + freshWhy, error);
  if (OpenDatabase(real, LookAtFile(real), freshWhy) != Opened::Ok)
    return Fail("cannot make a fresh save " + name + ": " + freshWhy, error);
  if (opened == Opened::ForeignSchema && !Import(moved, freshWhy))
    return Fail("cannot take the values of " + movedName + " into a fresh save " + name + ": " + freshWhy, error);
  path_ = real;
  movedAside_ = moved;
  switch (opened) {
    case Opened::ForeignLog:
      Log::Error("the save %s had a write-ahead log of another database; moved both to %s and went on with the "
                 "save as of its last checkpoint", name.c_str(), movedName.c_str());
      break;
    case Opened::ForeignSchema:
      Log::Error("the save %s could not be used as it was (%s); moved it to %s and kept its %d values in a fresh save",
                 name.c_str(), text::Printable(why).c_str(), movedName.c_str(), Count());
      break;
    default:
      Log::Error("the save %s was unreadable (%s); moved it to %s and started a fresh one", name.c_str(),
                 text::Printable(why).c_str(), movedName.c_str());
      break;
  }
  return true;
}

void KeyValueStore::OpenInMemory() {
  CloseDatabase();
  movedAside_.clear();
  StartInMemory();
}

void KeyValueStore::StartInMemory() {
  std::string why;
  FileFacts facts;
  facts.memory = true;
  if (OpenDatabase(":memory:", facts, why) != Opened::Ok) Log::Error("cannot start an in-memory store: %s", why.c_str());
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
  aside_.clear();
  dirtyCount_ = 0;
  clearAll_ = false;
  if (failing_) SetFailing(false, {});
  saveId_ = 0;
  writeId_ = false;
  sequence_ = 0;
}

KeyValueStore::Opened KeyValueStore::OpenDatabase(const std::string& path, const FileFacts& facts, std::string& why) {
  // A log beside an empty main file is never ours (a new save's header is written before its
  // log), and SQLite would delete it on opening: it goes aside first.
  if (facts.hadLog && facts.empty) {
    why = "its write-ahead log belongs to another database";
    return Opened::ForeignLog;
  }
  // SQLite takes a file of a few bytes for a new database and would write one over it.
  if (!facts.memory && !facts.empty && !facts.header) {
    why = "it is no database";
    return Opened::Corrupt;
  }
  sqlite3* raw = nullptr;
  // Never a URI: the path is absolute, so SQLite reads no special name into it either.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (facts.memory ? 0 : SQLITE_OPEN_NOFOLLOW);
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Database db(raw);
  auto failed = [&](int code) {
    why = ErrorText(raw, code);
    return IsCorruption(code) ? Opened::Corrupt : Opened::Failed;
  };
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(raw, 1);
  // Nothing stored in a save may run code: triggers and views are off, and so are the schema's
  // functions; a foreign schema is refused below anyway.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Checked before anything is written, so a file that goes aside goes untouched: not even
  // closing may checkpoint a left-over log into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!facts.memory && sqlite3_db_readonly(raw, "main") == 1) {
    why = "it cannot be written";
    return Opened::Failed;
  }

  int64_t number = 0;
  if (facts.hadLog) {
    // Every commit writes the header page, so a log of this save shows this save's id. (A save
    // of an older build has no id in its header: its log cannot be told apart, and is taken.)
    rc = QueryInt(raw, "PRAGMA application_id", number);
    if (rc == SQLITE_OK && facts.headerId != 0 && static_cast<uint32_t>(number) != facts.headerId) {
      why = "its write-ahead log belongs to another database";
      return Opened::ForeignLog;
    }
  }
  std::string text;
  if ((rc = QueryText(raw, "PRAGMA integrity_check", text)) != SQLITE_OK) return failed(rc);
  if (text != "ok") {
    why = "integrity check failed: " + text;
    return Opened::Corrupt;
  }
  const SaveSchema::Layout layout = SaveSchema::Check(raw, rc, why);
  if (rc != SQLITE_OK) return failed(rc);
  if (layout == SaveSchema::Layout::NotASave) return Opened::Corrupt;
  if (layout == SaveSchema::Layout::Foreign) return Opened::ForeignSchema;
  // The file itself opened for writing above, so a database that SQLite will only read has a
  // header naming a format it cannot write (a damaged version byte): its rows are taken into a
  // fresh save like those of a foreign schema.
  if (!facts.memory && sqlite3_db_readonly(raw, "main") == 1) {
    why = "its header names a file format that can only be read";
    return Opened::ForeignSchema;
  }

  if (layout == SaveSchema::Layout::Empty) {
    // A new save: its header and table, written to the main file itself (the log comes after),
    // so the file names itself from the start.
    saveId_ = NewSaveId();
    char sql[512];
    std::snprintf(sql, sizeof sql, "BEGIN; PRAGMA application_id=%u; %s; COMMIT", saveId_, SaveSchema::kCreateKv);
    if ((rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
  } else {
    if ((rc = QueryInt(raw, "PRAGMA application_id", number)) != SQLITE_OK) return failed(rc);
    saveId_ = static_cast<uint32_t>(number);
    if (saveId_ == 0) {  // a save made before saves had names: named with its next commit
      saveId_ = NewSaveId();
      writeId_ = true;
    }
  }
  if ((rc = QueryInt(raw, "PRAGMA user_version", number)) != SQLITE_OK) return failed(rc);
  sequence_ = static_cast<int32_t>(number);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  if (!facts.memory) {
    // WAL with synchronous=NORMAL: a commit is a single append to the WAL, so every committed
    // frame survives the process being killed (the data is in the OS by then), and a crash mid-
    // commit leaves the last good state. Only a power loss may drop the last few commits, never
    // corrupting the file; FULL would add an fsync per committed frame on the main thread.
    // Checkpoints come early and the log is cut back after them, so it never grows past a few
    // hundred KiB and a nearly full disk still takes the save.
    if ((rc = QueryText(raw, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failed(rc);
    if (text != "wal") {
      why = "cannot use a write-ahead log (journal mode " + text + ")";
      return Opened::Failed;
    }
    char sql[160];
    std::snprintf(sql, sizeof sql, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=%d; PRAGMA journal_size_limit=%d",
                  kCheckpointPages, kLogSizeLimit);
    if ((rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
  }

  Map loaded;
  if (!LoadRows(raw, loaded, why)) return Opened::Failed;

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
  return Opened::Ok;
}

// Reads every row. A value that does not match its kind is kept as it is, marked unreadable; a
// row without a text key cannot be asked for and is left in the file as it is.
bool KeyValueStore::LoadRows(sqlite3* db, Map& out, std::string& why) {
  Scratch s(nullptr, Finalize);
  int rc = Prepare(db, "SELECT key, kind, value FROM kv", s);
  int keyless = 0;
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    Entry e;
    if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT || !ParseKind(sqlite3_column_text(s.get(), 1), e.kind)) {
      ++keyless;
      continue;
    }
    sqlite3_stmt* row = s.get();
    const int type = sqlite3_column_type(row, 2);
    switch (e.kind) {
      case Kind::Int:
        if (type == SQLITE_INTEGER) {
          e.i = sqlite3_column_int64(row, 2);
        } else if (type == SQLITE_FLOAT) {
          const double d = sqlite3_column_double(row, 2);
          e.unreadable = !(std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0);
          if (!e.unreadable) e.i = static_cast<int64_t>(d);
        } else {
          e.unreadable = type != SQLITE_TEXT || !ParseWhole(ColumnText(row, 2), e.i);
        }
        break;
      case Kind::Float:
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) e.f = sqlite3_column_double(row, 2);
        else e.unreadable = type != SQLITE_TEXT || !ParseReal(ColumnText(row, 2), e.f);
        break;
      case Kind::String:
        e.unreadable = type == SQLITE_NULL || type == SQLITE_BLOB;
        if (!e.unreadable) e.s = ColumnText(row, 2);
        break;
    }
    if (e.unreadable) e.s = RawText(row, 2);
    e.stored = true;
    out.emplace(ColumnText(row, 0), std::move(e));
  }
  if (rc != SQLITE_DONE) {
    why = ErrorText(db, rc);
    return false;
  }
  if (keyless > 0) Log::Warning("the save holds %d rows without a text key or with an unknown kind; left as they are", keyless);
  return true;
}

// Copies the rows of a save whose schema is not the game's into this (fresh) one, exactly as
// they are stored, through a read-only connection: nothing of that file can run or change.
bool KeyValueStore::Import(const std::string& from, std::string& why) {
  const unsigned logFiles = SaveFiles::LogFiles(from);
  const bool ok = CopyRows(from, why);
  SaveFiles::RemoveMadeLogFiles(from, logFiles);
  return ok;
}

bool KeyValueStore::CopyRows(const std::string& from, std::string& why) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(from.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  Database source(raw);
  if (rc == SQLITE_OK) {
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  }
  Scratch select(nullptr, Finalize), insert(nullptr, Finalize);
  if (rc == SQLITE_OK)
    rc = Prepare(raw,
                 "SELECT key, kind, value FROM kv WHERE typeof(key) = 'text' AND kind IN ('int', 'float', 'string')",
                 select);
  if (rc != SQLITE_OK) {
    why = ErrorText(raw, rc);
    return false;
  }
  rc = Prepare(db_.get(), "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", insert);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3* failedOn = db_.get();
  while (rc == SQLITE_OK) {
    if ((rc = sqlite3_step(select.get())) != SQLITE_ROW) {
      failedOn = raw;
      break;
    }
    for (int c = 0; c < 3; ++c) sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(select.get(), c));
    rc = sqlite3_step(insert.get());
    sqlite3_reset(insert.get());
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE) {
    why = ErrorText(failedOn, rc);
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  insert.reset();
  if ((rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    why = ErrorText(db_.get(), rc);
    return false;
  }
  Map loaded;
  if (!LoadRows(db_.get(), loaded, why)) return false;
  entries_.swap(loaded);
  return true;
}

const KeyValueStore::Entry* KeyValueStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const Entry* e = Find(key);
  if (!e || e->unreadable || e->kind != Kind::Int || e->i < INT_MIN || e->i > INT_MAX) return defaultValue;
  return static_cast<int>(e->i);
}

int64_t KeyValueStore::GetInt64(std::string_view key, int64_t defaultValue) const {
  const Entry* e = Find(key);
  return e && !e->unreadable && e->kind == Kind::Int ? e->i : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Find(key);
  return e && !e->unreadable && e->kind == Kind::Float ? static_cast<float>(e->f) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Find(key);
  return e && !e->unreadable && e->kind == Kind::String ? e->s : std::string(defaultValue);
}

KeyValueStore::Read<int64_t> KeyValueStore::ReadInt64(std::string_view key, int64_t fallback, int64_t min,
                                                      int64_t max) const {
  const Entry* e = Find(key);
  if (!e) return {fallback, Found::Absent};
  if (e->unreadable) return {fallback, Found::Unreadable};
  int64_t v = 0;
  switch (e->kind) {
    case Kind::Int: v = e->i; break;
    case Kind::Float:
      if (!std::isfinite(e->f)) return {fallback, Found::Unreadable};
      if (std::trunc(e->f) != e->f) return {fallback, Found::WrongKind};
      // INT64_MAX as a double rounds up to 2^63, which no int64 holds: 2^63 and above clamp.
      if (e->f < static_cast<double>(min)) return {min, Found::Clamped};
      if (e->f >= 0x1p63 || e->f > static_cast<double>(max)) return {max, Found::Clamped};
      v = static_cast<int64_t>(e->f);  // in [-2^63, 2^63): within int64; the range is checked below
      break;
    case Kind::String:
      if (!ParseWhole(e->s, v)) return {fallback, Found::Unreadable};
      break;
  }
  if (v < min) return {min, Found::Clamped};
  if (v > max) return {max, Found::Clamped};
  return {v, Found::Value};
}

KeyValueStore::Read<int> KeyValueStore::ReadInt(std::string_view key, int fallback, int min, int max) const {
  const Read<int64_t> r = ReadInt64(key, fallback, min, max);
  return {static_cast<int>(r.value), r.found};
}

KeyValueStore::Read<int> KeyValueStore::ReadIntKeepingAside(std::string_view key, int fallback, int min, int max) {
  const Read<int> r = ReadInt(key, fallback, min, max);
  if (!r.Sound()) KeepAside(key, Describe(r.found));
  return r;
}

KeyValueStore::Read<double> KeyValueStore::ReadNumberKeepingAside(std::string_view key, double fallback, double min,
                                                                  double max) {
  const Read<double> r = ReadNumber(key, fallback, min, max);
  if (!r.Sound()) KeepAside(key, Describe(r.found));
  return r;
}

KeyValueStore::Read<double> KeyValueStore::ReadNumber(std::string_view key, double fallback, double min,
                                                      double max) const {
  const Entry* e = Find(key);
  if (!e) return {fallback, Found::Absent};
  if (e->unreadable) return {fallback, Found::Unreadable};
  double v = 0;
  switch (e->kind) {
    case Kind::Int: v = static_cast<double>(e->i); break;
    case Kind::Float: v = e->f; break;
    case Kind::String:
      if (!ParseReal(e->s, v)) return {fallback, Found::Unreadable};
      break;
  }
  if (!std::isfinite(v)) return {fallback, Found::Unreadable};
  if (v < min) return {min, Found::Clamped};
  if (v > max) return {max, Found::Clamped};
  return {v, Found::Value};
}

const char* KeyValueStore::Describe(Found found) {
  switch (found) {
    case Found::Absent: return "absent";
    case Found::Value: return "a value";
    case Found::Clamped: return "out of range";
    case Found::WrongKind: return "of another kind";
    case Found::Unreadable: return "unreadable";
  }
  return "unknown";
}

bool KeyValueStore::KeepAside(std::string_view key, std::string_view why) {
  const Entry* e = Find(key);
  if (!e || !e->stored) return false;
  std::string value;
  if (e->unreadable) {
    value = text::Printable(e->s);
  } else if (e->kind == Kind::String) {
    value = "'" + text::Printable(e->s) + "'";
  } else {
    char number[32];
    const auto end = e->kind == Kind::Int ? std::to_chars(number, number + sizeof number, e->i).ptr
                                          : std::to_chars(number, number + sizeof number, e->f).ptr;
    value.assign(number, end);
  }
  Log::Warning("the save's %s held %s %s, which is %s; kept it in kv_aside", text::Printable(key).c_str(),
               KindName(e->kind), value.c_str(), text::Printable(why).c_str());
  aside_.push_back({std::string(key), std::string(why)});
  return true;
}

bool KeyValueStore::IsKeptAside(std::string_view key) const {
  for (const Aside& a : aside_)
    if (a.key == key) return true;
  return false;
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

KeyValueStore::Entry& KeyValueStore::Write(std::string_view key, Kind kind) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::string(key), Entry{}).first;
    it->second.kind = kind;
    MarkDirty(it->second);
  } else if (it->second.kind != kind || it->second.unreadable) {
    Entry& e = it->second;
    // The row in the file is one the game could not read as it now writes it: whatever its
    // reader made of it, the row as found is kept.
    if (e.stored && !IsKeptAside(key))
      KeepAside(key, e.unreadable ? "unreadable" : "of another kind than the one now written");
    if (e.kind == Kind::String || e.unreadable) std::string().swap(e.s);
    e.kind = kind;
    e.unreadable = false;
    e.i = 0;
    e.f = 0;
    MarkDirty(e);
  }
  return it->second;
}

void KeyValueStore::MarkDirty(Entry& e) {
  if (e.dirty) return;
  e.dirty = true;
  ++dirtyCount_;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  const Entry* e = Find(key);
  if (e && e->stored && !e->unreadable && e->kind == Kind::Int && (e->i < INT_MIN || e->i > INT_MAX) &&
      !IsKeptAside(key))
    KeepAside(key, "a whole number beyond what the game writes there");
  SetInt64(key, value);
}

void KeyValueStore::SetInt64(std::string_view key, int64_t value) {
  Entry& e = Write(key, Kind::Int);
  if (e.i == value) return;
  e.i = value;
  MarkDirty(e);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    if (!refusedNaN_) Log::Error("a NaN cannot be saved (key %s); the key keeps its value", text::Printable(key).c_str());
    refusedNaN_ = true;
    return false;
  }
  Entry& e = Write(key, Kind::Float);
  const double d = value;
  if (std::memcmp(&e.f, &d, sizeof d) == 0) return true;  // bitwise: -0 counts as a change
  e.f = d;
  MarkDirty(e);
  return true;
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

void KeyValueStore::SetFailing(bool failing, const std::string& reason) {
  const std::string failure = failing ? "saving failed: " + reason : std::string();
  if (failing == failing_ && failure == failure_) return;
  const char* where = path_.empty() ? "the store" : path_.c_str();
  if (failing)
    Log::Error("saving %s failed: %s; the changes are kept and saving is tried again every %g s", where, reason.c_str(),
               kRetrySeconds);
  else
    Log::Warning("saving %s works again", where);
  failing_ = failing;
  failure_ = failure;
  OnSaveStateChange.Raise(failing);
}

bool KeyValueStore::Commit() {
  if (!db_) return false;
  std::string reason;
  if (RunCommit(reason)) {
    if (failing_) SetFailing(false, {});
    return true;
  }
  // Kept pending: tried again after a while, and at once by Save().
  SetFailing(true, reason);
  return false;
}

bool KeyValueStore::RunCommit(std::string& reason) {
  sqlite3* db = db_.get();
  int failedCode = SQLITE_OK;
  // The message is taken at the failing step: a later step (the rollback) would replace it.
  auto check = [&](int rc, int done) {
    if (rc == done || failedCode != SQLITE_OK) return rc == done;
    failedCode = rc;
    reason = sqlite3_errmsg(db);
    if (reason.empty() || rc == SQLITE_OK) reason = sqlite3_errstr(rc);
    return false;
  };
  auto run = [&](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return check(rc, SQLITE_DONE);
  };
  auto exec = [&](const char* sql) { return check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK); };

  bool ok = run(begin_.get());
  if (ok && !aside_.empty()) {
    // Copied before anything of this commit changes the rows.
    std::string create = SaveSchema::kCreateAside;
    create.insert(std::strlen("CREATE TABLE "), "IF NOT EXISTS ");
    ok = exec(create.c_str());
    Scratch s(nullptr, Finalize);
    if (ok)
      ok = check(Prepare(db,
                         "INSERT INTO kv_aside(key, kind, value, why, at) SELECT key, kind, value, ?2, ?3 FROM kv "
                         "WHERE key = ?1",
                         s),
                 SQLITE_OK);
    const std::string at = SaveFiles::UtcNow("%Y-%m-%dT%H:%M:%SZ");
    for (size_t i = 0; ok && i < aside_.size(); ++i) {
      sqlite3_bind_text(s.get(), 1, aside_[i].key.data(), static_cast<int>(aside_[i].key.size()), SQLITE_STATIC);
      sqlite3_bind_text(s.get(), 2, aside_[i].why.data(), static_cast<int>(aside_[i].why.size()), SQLITE_STATIC);
      sqlite3_bind_text(s.get(), 3, at.data(), static_cast<int>(at.size()), SQLITE_STATIC);
      ok = run(s.get());
    }
  }
  if (ok && clearAll_) ok = run(clear_.get());
  for (size_t i = 0; ok && i < deleted_.size(); ++i) {
    const std::string& key = deleted_[i];
    sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    ok = run(delete_.get());
  }
  for (auto it = entries_.begin(); ok && it != entries_.end(); ++it) {
    const auto& [key, e] = *it;
    if (!e.dirty) continue;
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, KindName(e.kind), -1, SQLITE_STATIC);
    switch (e.kind) {
      case Kind::Int: sqlite3_bind_int64(s, 3, e.i); break;
      case Kind::Float: sqlite3_bind_double(s, 3, e.f); break;
      case Kind::String: sqlite3_bind_text(s, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC); break;
    }
    ok = run(s);
  }
  const int32_t next = sequence_ == INT32_MAX ? 1 : sequence_ + 1;
  if (ok) {
    // Writes the header page with every commit (see the header comment); no allocation.
    char sql[96];
    if (writeId_)
      std::snprintf(sql, sizeof sql, "PRAGMA application_id=%u; PRAGMA user_version=%d", saveId_, next);
    else
      std::snprintf(sql, sizeof sql, "PRAGMA user_version=%d", next);
    ok = exec(sql);
  }
  if (ok) ok = run(commit_.get());
  sqlite3_clear_bindings(delete_.get());
  sqlite3_clear_bindings(upsert_.get());
  if (!ok) {
    if (!sqlite3_get_autocommit(db)) {
      sqlite3_step(rollback_.get());
      sqlite3_reset(rollback_.get());
    }
    return false;
  }
  sequence_ = next;
  writeId_ = false;
  for (auto& [key, e] : entries_) {
    if (!e.dirty) continue;
    e.dirty = false;
    e.stored = true;
  }
  deleted_.clear();
  aside_.clear();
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
    if (e.unreadable) out += '?';
    out += '\t';
    if (e.unreadable) {
      escaped(e.s);
    } else {
      switch (e.kind) {
        case Kind::Int: out.append(number, std::to_chars(number, number + sizeof number, e.i).ptr); break;
        case Kind::Float: out.append(number, std::to_chars(number, number + sizeof number, e.f).ptr); break;
        case Kind::String: escaped(e.s); break;
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace engine
