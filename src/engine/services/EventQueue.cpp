/*
 * Stores events in a SQLite table until they are removed as done or moved to a table of rejected
 * ones. Add appends in one transaction, Peek reads the oldest rows without removing them, and the
 * caller hands those rows back to Remove or Reject. Both of these go through EachRow, which
 * applies a whole batch or none of it. count_ mirrors the number of waiting rows and changes only
 * after a commit, so it needs no query.
 */
#include "engine/services/EventQueue.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

void EventQueue::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void EventQueue::Finalizer::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

EventQueue::~EventQueue() { Close(); }

void EventQueue::Close() {
  // The statements belong to the connection, so they are finalized before it is closed.
  insert_.reset();
  peek_.reset();
  remove_.reset();
  reject_.reset();
  db_.reset();
  count_ = 0;
}

bool EventQueue::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  Log::Error("EventQueue: %s: %s", path_.c_str(), message ? message : "unknown error");
  // SQLite allocates the message, so it has to be freed with its own function; null is accepted.
  sqlite3_free(message);
  return false;
}

bool EventQueue::Prepare(const char* sql, Statement& out) {
  sqlite3_stmt* s = nullptr;
  // The persistent flag tells SQLite that the statement will be kept and reused for long.
  if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return false;
  out.reset(s);
  return true;
}

int64_t EventQueue::CountRows(const char* sql) const {
  if (!db_) return 0;
  sqlite3_stmt* s = nullptr;
  int64_t n = 0;
  if (sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int64(s, 0);
  // Also reached when preparing failed; s is then null and finalizing it does nothing. Failures
  // count as 0 rows.
  sqlite3_finalize(s);
  return n;
}

// Opens or creates the database, its tables and the prepared statements. The chain stops at the
// first failure, and the tables come before the statements because preparing needs them to exist.
// AUTOINCREMENT matters: a seq is never reused, so a later rejected event cannot replace an
// earlier one under the same key.
bool EventQueue::Open(const std::string& path, std::string& error) {
  Close();
  path_ = path;
  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually returns a handle even when opening fails, so it is owned before rc is checked
  // and Close can release it.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    error = "cannot open the event queue " + path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    Close();
    return false;
  }
  // Waits up to 2 seconds for a lock held by another connection before reporting the database as
  // busy.
  sqlite3_busy_timeout(raw, 2000);
  // WAL with NORMAL sync: a commit survives the process being killed; only a power cut may
  // take back the last few.
  const bool ready = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=NORMAL") &&
                     Exec("CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                          " id TEXT NOT NULL UNIQUE, body TEXT NOT NULL)") &&
                     Exec("CREATE TABLE IF NOT EXISTS rejected(seq INTEGER PRIMARY KEY, id TEXT NOT NULL,"
                          " body TEXT NOT NULL, status INTEGER)") &&
                     Prepare("INSERT OR IGNORE INTO events(id, body) VALUES(?, ?)", insert_) &&
                     Prepare("SELECT seq, body FROM events ORDER BY seq LIMIT ?", peek_) &&
                     Prepare("DELETE FROM events WHERE seq = ?", remove_) &&
                     Prepare("INSERT OR REPLACE INTO rejected(seq, id, body, status)"
                             " SELECT seq, id, body, ? FROM events WHERE seq = ?",
                             reject_);
  if (!ready) {
    // The message is read from the connection, so it must be built before Close.
    error = "cannot use the event queue " + path + ": " + sqlite3_errmsg(raw);
    Close();
    return false;
  }
  count_ = CountRows("SELECT COUNT(*) FROM events");
  return true;
}

bool EventQueue::Add(const std::vector<std::pair<std::string, std::string>>& events) {
  if (!db_ || events.empty()) return db_ != nullptr;
  // Takes the write lock at the start, so a busy database shows here and not halfway through the
  // batch.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  int64_t added = 0;
  for (const auto& [id, body] : events) {
    sqlite3_stmt* s = insert_.get();
    sqlite3_reset(s);
    // SQLITE_STATIC makes no copy, which works because the strings outlive the step below and are
    // bound anew for each event.
    sqlite3_bind_text(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
    if (sqlite3_step(s) != SQLITE_DONE) {
      Log::Error("EventQueue: %s: %s", path_.c_str(), sqlite3_errmsg(db_.get()));
      Exec("ROLLBACK");
      return false;
    }
    // A duplicate id is ignored and changes 0 rows: three events of which one is already queued
    // raise the count by 2.
    added += sqlite3_changes(db_.get());
  }
  if (!Exec("COMMIT")) {
    // A failed commit can leave the transaction open, and the next BEGIN would then fail.
    Exec("ROLLBACK");
    return false;
  }
  count_ += added;
  return true;
}

bool EventQueue::Peek(int max, std::vector<Row>& out) {
  out.clear();
  if (!db_) return false;
  sqlite3_stmt* s = peek_.get();
  sqlite3_reset(s);
  sqlite3_bind_int(s, 1, max);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    Row r;
    r.seq = sqlite3_column_int64(s, 0);
    const unsigned char* text = sqlite3_column_text(s, 1);
    // The length is asked for after the text, so it is the byte length of that same UTF-8 form.
    r.body.assign(text ? reinterpret_cast<const char*>(text) : "", sqlite3_column_bytes(s, 1));
    out.push_back(std::move(r));
  }
  sqlite3_reset(s);
  // False means reading broke off, and out may then hold only the first rows.
  return rc == SQLITE_DONE;
}

// Runs the optional copy and then the delete for each row. The copy selects from events, so it
// must come first. Any failure rolls back the whole batch and leaves count_ alone.
bool EventQueue::EachRow(const std::vector<Row>& rows, sqlite3_stmt* first, sqlite3_stmt* second, int status) {
  if (!db_) return false;
  if (rows.empty()) return true;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  int64_t removed = 0;
  for (const Row& r : rows) {
    if (first) {
      sqlite3_reset(first);
      sqlite3_bind_int(first, 1, status);
      sqlite3_bind_int64(first, 2, r.seq);
      if (sqlite3_step(first) != SQLITE_DONE) {
        Exec("ROLLBACK");
        return false;
      }
    }
    sqlite3_reset(second);
    sqlite3_bind_int64(second, 1, r.seq);
    if (sqlite3_step(second) != SQLITE_DONE) {
      Exec("ROLLBACK");
      return false;
    }
    // Counts rows really deleted: handing in 3 rows of which one is already gone lowers count_ by
    // 2.
    removed += sqlite3_changes(db_.get());
  }
  if (!Exec("COMMIT")) {
    Exec("ROLLBACK");
    return false;
  }
  count_ -= removed;
  return true;
}

bool EventQueue::Remove(const std::vector<Row>& rows) { return EachRow(rows, nullptr, remove_.get(), 0); }

bool EventQueue::Reject(const std::vector<Row>& rows, int status) {
  return EachRow(rows, reject_.get(), remove_.get(), status);
}

int64_t EventQueue::RejectedCount() const { return CountRows("SELECT COUNT(*) FROM rejected"); }

}  // namespace engine
