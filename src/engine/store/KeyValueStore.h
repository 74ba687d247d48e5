// The persistent key-value store: integers, floats and texts by key, one per world
// (world.Service<KeyValueStore>()). Reads and writes go to an in-memory map, so a read sees a
// write at once; the changes are committed to SQLite in one transaction at the end of every
// frame that made any (Phase::Commit), or at once by Save(). It starts as an empty in-memory
// store; Open(path) puts it on a file.
//
// The file holds one table:
//   kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)
// with ints as INTEGER, floats as REAL and strings as TEXT, so the sqlite3 tool can read it; and,
// once a value was kept aside, kv_aside (SaveSchema::kCreateAside). The header's application id
// names the save (a random number given when it is made) and its user version counts the
// commits, so every commit writes the header page: a write-ahead log always shows whose it is.
#pragma once
#include <cfloat>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/store/FileLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class World;

class KeyValueStore {
 public:
  enum class Kind : uint8_t { Int, Float, String };

  // What a checked read found under a key.
  enum class Found : uint8_t {
    Absent,      // no such key: the fallback
    Value,       // a value that fits the read
    Clamped,     // a number outside the range asked for: the nearest end of the range
    WrongKind,   // a kind that does not convert (a float with a fraction read as an int): the fallback
    Unreadable,  // a text that is no finite number, a non-finite float, or a stored value that does
                 // not match its kind (a float saved as NULL, an int holding "abc"): the fallback
  };
  template <class T>
  struct Read {
    T value{};
    Found found = Found::Absent;
    // Absent or a value that fits: nothing to report.
    bool Sound() const { return found == Found::Absent || found == Found::Value; }
  };

  // Runs after every other commit-phase hook.
  static constexpr int kCommitHookOrder = 1000;
  // After a failed commit the next one is tried this many seconds (unscaled frame time) later;
  // Save() always tries at once.
  static constexpr double kRetrySeconds = 3;
  // Write-ahead log bounds: a checkpoint every this many pages (4 KiB each), and the log cut
  // back to this size after one, so a save needs well under a megabyte of free disk.
  static constexpr int kCheckpointPages = 64;
  static constexpr int kLogSizeLimit = 256 * 1024;

  explicit KeyValueStore(World& world);
  ~KeyValueStore();  // saves what is pending
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // $XDG_DATA_HOME/pressmora/save.db, else ~/.local/share/pressmora/save.db.
  static std::string DefaultPath();

  // Saves and closes the current store, then loads the save at path, making it and its folders
  // when missing. The path is a file path, never one of SQLite's special names: ":memory:" is
  // a file of that name in the current folder. Symbolic links are followed, and the file itself
  // is locked, so no second instance can use it by any path.
  //   - A file that opens but is no sound save (not a database, failing its integrity check, a
  //     kv table of another layout, another program's tables) is moved to
  //     <path>.corrupt-<UTC time> with its companions, logged, and a fresh store starts.
  //   - A save that carries objects the game does not make (a trigger, a view, an index,
  //     another table), or whose write-ahead log belongs to another database, is moved to
  //     <path>.foreign-<UTC time> as found, logged, and its own rows are kept: copied into a
  //     fresh save, or its main file without the foreign log taken back.
  //   - Anything else leaves the file untouched and returns false with a one-line reason in
  //     error, the store empty and in memory: a folder or a device at path, a file that cannot be
  //     opened for reading and writing, a folder where the log cannot be made, another instance
  //     holding the save.
  bool Open(const std::string& path, std::string& error);
  // Saves and closes any file; starts an empty in-memory store.
  void OpenInMemory();
  bool IsFileBacked() const { return !path_.empty(); }
  // The file the store is on (absolute, links followed), or empty.
  const std::string& GetPath() const { return path_; }
  // Where the last Open moved a file that was no sound save, or empty.
  const std::string& GetMovedAsidePath() const { return movedAside_; }

  // A read of an absent key, of another kind or of an unreadable value returns the default.
  // GetInt also returns it for a stored value outside the int range.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Checked reads, total over whatever a save holds: they say what they found, so the caller
  // can widen, clamp to its range, and keep aside what it cannot use.
  // A whole number: an int, a float without a fraction, or a text of a whole decimal number,
  // brought into [min, max].
  Read<int64_t> ReadInt64(std::string_view key, int64_t fallback, int64_t min = INT64_MIN,
                          int64_t max = INT64_MAX) const;
  Read<int> ReadInt(std::string_view key, int fallback, int min = INT_MIN, int max = INT_MAX) const;
  // A finite real number of any kind: an int widened, a float, or a text of a decimal number
  // ("1234.5", "1.5E+21"), brought into [min, max]. "NaN", "inf", "1e309" are Unreadable.
  Read<double> ReadNumber(std::string_view key, double fallback, double min = -DBL_MAX, double max = DBL_MAX) const;
  static const char* Describe(Found found);
  // The same reads for a value the caller goes on to write over: a row they cannot use as it
  // stands (anything but Sound) is kept aside first, with Describe's reason.
  Read<int> ReadIntKeepingAside(std::string_view key, int fallback, int min = INT_MIN, int max = INT_MAX);
  Read<double> ReadNumberKeepingAside(std::string_view key, double fallback, double min = -DBL_MAX,
                                      double max = DBL_MAX);

  // Keeps the key's row as it is in the file in kv_aside at the next commit, before anything of
  // that commit changes it, and logs one warning naming the key, the value and why. For a value
  // the game cannot use, right before it writes a sound one over it. False when the key is not
  // in the file.
  bool KeepAside(std::string_view key, std::string_view why);

  // A write replaces the value and kind; writing the value a key already holds changes nothing.
  // A write of another kind over a row of the file, or over an unreadable one, keeps the row
  // aside first (unless the caller already did), so no stored value is lost in silence.
  // A NaN cannot be saved (SQLite stores it as NULL): SetFloat refuses it, keeps what the key
  // held, logs once and returns false.
  // SetInt over a whole number outside the int range (which GetInt reads as its default) keeps
  // that row aside too.
  void SetInt(std::string_view key, int value);
  void SetInt64(std::string_view key, int64_t value);
  bool SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  int Count() const { return static_cast<int>(entries_.size()); }

  // Commits the pending changes now (the app calls it on background and quit). True when
  // nothing is left pending.
  bool Save();
  bool HasUnsavedChanges() const {
    return dirtyCount_ > 0 || clearAll_ || !deleted_.empty() || !aside_.empty();
  }
  // Transactions committed so far.
  int64_t GetCommitCount() const { return commitCount_; }

  // Saving state: while commits fail the changes stay in memory and are retried every
  // kRetrySeconds; the failure is logged once per change of state. GetSaveFailure is
  // "saving failed: <reason>" while failing, for the game to show, else empty.
  bool IsSaveFailing() const { return failing_; }
  const std::string& GetSaveFailure() const { return failure_; }
  // Raised with true when saving starts failing (or fails for another reason), false when it
  // works again.
  Event<bool> OnSaveStateChange;

  // Every entry as "key<TAB>kind<TAB>value" lines sorted by key (texts with \\, \n, \t and \r
  // escaped; floats in the shortest form that reads back exactly; an unreadable value as its
  // kind with a '?' and the stored text), to compare two runs.
  std::string Dump() const;

 private:
  struct Entry {
    Kind kind = Kind::Int;
    bool unreadable = false;  // the stored value does not match its kind; s holds it as text
    bool dirty = false;       // changed since the last commit
    bool stored = false;      // present in the database
    int64_t i = 0;
    double f = 0;
    std::string s;
  };
  using Map = std::map<std::string, Entry, std::less<>>;
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  enum class Opened { Ok, Corrupt, ForeignLog, ForeignSchema, Failed };
  struct FileFacts {
    bool memory = false;
    bool hadLog = false;      // a non-empty -wal was there before SQLite opened the file
    bool empty = false;       // the main file has no bytes
    bool header = false;      // it starts with a database header
    uint32_t headerId = 0;    // the application id in the main file's own header
  };
  struct Aside {
    std::string key, why;
  };

  const Entry* Find(std::string_view key) const;
  bool IsKeptAside(std::string_view key) const;
  Entry& Write(std::string_view key, Kind kind);
  void MarkDirty(Entry& e);
  void CloseDatabase();
  void StartInMemory();
  bool Fail(std::string message, std::string& error);
  FileFacts LookAtFile(const std::string& real) const;
  Opened OpenDatabase(const std::string& path, const FileFacts& facts, std::string& why);
  bool LoadRows(sqlite3* db, Map& out, std::string& why);
  bool Import(const std::string& from, std::string& why);
  bool CopyRows(const std::string& from, std::string& why);
  bool Commit();
  bool RunCommit(std::string& reason);
  void SetFailing(bool failing, const std::string& reason);

  World& world_;
  Database db_;
  Statement begin_, commit_, rollback_, upsert_, delete_, clear_;
  FileLock lock_;
  std::string path_;
  std::string movedAside_;
  Map entries_;
  std::vector<std::string> deleted_;  // stored keys deleted since the last commit
  std::vector<Aside> aside_;          // rows to keep aside at the next commit
  int dirtyCount_ = 0;
  bool clearAll_ = false;
  bool failing_ = false;
  bool refusedNaN_ = false;           // logged once
  std::string failure_;
  double nextRetry_ = 0;
  uint32_t saveId_ = 0;               // the file's application id; written with the next commit
  bool writeId_ = false;
  int32_t sequence_ = 0;              // the file's user version: commits so far
  int64_t commitCount_ = 0;
};

}  // namespace engine
