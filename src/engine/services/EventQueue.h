// The outbox of analytics events waiting for upload: a SQLite file of its own (WAL), one row
// per event, oldest first. Events are added in one transaction per batch and removed only
// once the collector accepted them, so a process killed at any moment loses none that were
// added, and sends again only those whose acceptance it did not hear. Each event carries a
// unique id the collector can drop repeats by. An event the collector refuses for good (a
// 4xx answer) is moved to the table "rejected" rather than sent again and again.
//
//   events(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, body TEXT NOT NULL)
//   rejected(seq INTEGER PRIMARY KEY, id TEXT NOT NULL, body TEXT NOT NULL, status INTEGER)
//
// Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class EventQueue {
 public:
  struct Row {
    int64_t seq = 0;
    std::string body;
  };

  EventQueue() = default;
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Opens or makes the file; false with the reason (the queue stays closed).
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  // Adds events (id, JSON body) in one transaction; an id already queued is kept once.
  bool Add(const std::vector<std::pair<std::string, std::string>>& events);
  // The oldest events, at most max, into out (cleared first).
  bool Peek(int max, std::vector<Row>& out);
  // Removes these events (one transaction).
  bool Remove(const std::vector<Row>& rows);
  // Moves the events to "rejected" with the collector's status (one transaction).
  bool Reject(const std::vector<Row>& rows, int status);
  int64_t Count() const { return count_; }
  int64_t RejectedCount() const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;
  bool Exec(const char* sql);
  bool Prepare(const char* sql, Statement& out);
  // Runs one prepared statement per row inside a transaction.
  bool EachRow(const std::vector<Row>& rows, sqlite3_stmt* first, sqlite3_stmt* second, int status);
  int64_t CountRows(const char* sql) const;

  std::unique_ptr<sqlite3, Closer> db_;
  Statement insert_, peek_, remove_, reject_;
  std::string path_;
  int64_t count_ = 0;
};

}  // namespace engine
