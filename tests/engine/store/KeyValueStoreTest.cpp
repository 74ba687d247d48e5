/*
 * Exercises a key-value store, mostly against real save files: values are written through one
 * World, committed at the end of a frame or by Save, then read back through a new World opened on
 * the same path. The cases that need a crash or a rival process fork a child and judge it by how
 * it ends and by what it leaves on disk. Results are compared as whole dumps, commit counts or raw
 * file bytes. A save admits one open store at a time, so each World has to end before the next one
 * opens the same path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/store/StoreFixture.h"

namespace {

using namespace store_test;

TEST(KeyValueStoreTest, TypedReadsFallBackToTheDefault) {
  World w;
  KeyValueStore& s = w.Service<KeyValueStore>();
  s.SetInt("i", 5);
  // 2^40 needs more than 32 bits, which sets up the out-of-range GetInt read further down.
  s.SetInt64("big", int64_t{1} << 40);
  s.SetFloat("f", 1.5f);
  s.SetString("s", "text");
  // Reads see the writes at once, before any commit.
  EXPECT_EQ(s.GetInt("i"), 5);
  EXPECT_EQ(s.GetInt64("big"), int64_t{1} << 40);
  EXPECT_EQ(s.GetFloat("f"), 1.5f);
  EXPECT_EQ(s.GetString("s"), "text");
  EXPECT_EQ(s.GetCommitCount(), 0);

  EXPECT_EQ(s.GetInt("missing", 9), 9);
  EXPECT_EQ(s.GetString("missing", "none"), "none");
  EXPECT_EQ(s.GetFloat("i", -1), -1);  // another kind
  EXPECT_EQ(s.GetString("i", "d"), "d");
  EXPECT_EQ(s.GetInt("f", -1), -1);
  EXPECT_EQ(s.GetInt("s", -1), -1);
  EXPECT_EQ(s.GetInt64("f", -1), -1);
  // The caller's default comes back instead of a truncated value; the low 32 bits of 2^40 would
  // read as 0.
  EXPECT_EQ(s.GetInt("big", 3), 3);  // beyond int
  // The widening direction works: a value written as int fits an int64 read.
  EXPECT_EQ(s.GetInt64("i"), 5);

  s.SetString("i", "now text");  // a write replaces the kind too
  EXPECT_EQ(s.GetInt("i", -2), -2);
  EXPECT_EQ(s.GetString("i"), "now text");
  EXPECT_TRUE(s.HasKey("i"));
  s.DeleteKey("i");
  EXPECT_FALSE(s.HasKey("i"));
  EXPECT_EQ(s.GetString("i", "gone"), "gone");
  s.SetString("odd key", "a\tb\nc\\");
  // Rows come out in key order as key, kind and value with tabs between. Tabs, line breaks and
  // backslashes inside a value are escaped, so each entry stays on one line. Both integer widths
  // show the same kind, int.
  EXPECT_EQ(s.Dump(), "big\tint\t1099511627776\nf\tfloat\t1.5\nodd key\tstring\ta\\tb\\nc\\\\\ns\tstring\ttext\n");
}

TEST_F(StoreFileTest, EveryKindSurvivesAReloadInItsColumnType) {
  // The explicit length keeps the bytes after the embedded NUL; built from the literal alone, the
  // string would end at "a".
  const std::string withNul("a\0b", 3);
  WithStore([&](World& w, KeyValueStore& s) {
    EXPECT_TRUE(s.IsFileBacked());
    s.SetInt("int", -7);
    s.SetInt64("int64", LLONG_MIN);
    s.SetFloat("float", 0.1f);
    s.SetFloat("negzero", -0.0f);
    s.SetFloat("inf", INFINITY);
    s.SetString("text", "Grüße, 1.5E+21");
    s.SetString("nul", withNul);
    s.SetString("empty", "");
    w.Frame(kFrame);
    EXPECT_EQ(s.GetCommitCount(), 1);
  });
  // A second World has nothing in memory, so whatever it returns came from the file.
  WithStore([&](World&, KeyValueStore& s) {
    EXPECT_EQ(s.GetInt("int"), -7);
    EXPECT_EQ(s.GetInt64("int64"), LLONG_MIN);
    EXPECT_EQ(s.GetFloat("float"), 0.1f);
    // -0.0f == 0.0f holds, so only the sign bit can prove the round trip. The default of 1 has
    // that bit clear, so a lost key fails here too.
    EXPECT_TRUE(std::signbit(s.GetFloat("negzero", 1)));
    EXPECT_EQ(s.GetFloat("inf"), INFINITY);
    EXPECT_EQ(s.GetString("text"), "Grüße, 1.5E+21");
    EXPECT_EQ(s.GetString("nul"), withNul);
    // A stored empty string is not a missing key: HasKey says yes and the default "x" stays
    // unused.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "x"), "");
    EXPECT_EQ(s.Count(), 8);
  });

  // The file is readable by any SQLite tool: one table, typed values.
  sqlite3* db = nullptr;
  // The Worlds above have ended, so this plain connection meets no other owner of the file.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // typeof(value) gives the storage class SQLite really used for the row, independent of what the
  // kind column claims. The ordering makes the joined text predictable.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value) FROM kv WHERE key IN ('int','float','text')"
                                   " ORDER BY key", -1, &st, nullptr), SQLITE_OK);
  std::string rows;
  // The text is copied into rows at once, because the next step invalidates the pointer SQLite
  // returned.
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < 3; ++c) rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + " ";
  sqlite3_finalize(st);
  EXPECT_EQ(rows, "float float real int int integer text string text ");
  // No store code runs on this connection, so the refusal of the kind 'double' has to come from
  // the database itself.
  EXPECT_NE(sqlite3_exec(db, "INSERT INTO kv VALUES('bad', 'double', 1)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

TEST_F(StoreFileTest, CommitsOnlyAtTheEndOfFramesThatChangedSomething) {
  WithStore([&](World& w, KeyValueStore& s) {
    w.Frame(kFrame);
    w.Frame(kFrame);
    EXPECT_EQ(s.GetCommitCount(), 0);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "x");
    EXPECT_TRUE(s.HasUnsavedChanges());
    w.Frame(kFrame);
    EXPECT_EQ(s.GetCommitCount(), 1);  // one transaction for the whole frame
    EXPECT_FALSE(s.HasUnsavedChanges());

    // Writing a value equal to the stored one leaves nothing to commit, so the count stays at 1.
    s.SetInt("a", 1);  // the same value again
    s.SetString("c", "x");
    w.Frame(kFrame);
    EXPECT_EQ(s.GetCommitCount(), 1);

    s.SetInt("temp", 3);  // made and deleted within the frame
    s.DeleteKey("temp");
    s.DeleteKey("never there");
    w.Frame(kFrame);
    EXPECT_EQ(s.GetCommitCount(), 1);

    EXPECT_TRUE(s.Save());  // nothing pending: no transaction
    EXPECT_EQ(s.GetCommitCount(), 1);
    s.SetFloat("f", 2);
    // Save commits at once instead of waiting for the frame's end. The frame after it finds
    // nothing pending and the count stays at 2.
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.GetCommitCount(), 2);
    w.Frame(kFrame);
    EXPECT_EQ(s.GetCommitCount(), 2);
  });
}

TEST_F(StoreFileTest, DeletionsPersist) {
  WithStore([](World& w, KeyValueStore& s) {
    for (const char* k : {"a", "b", "c"}) s.SetInt(k, 1);
    w.Frame(kFrame);
    // b was committed by the previous frame, so this deletion has to reach the file, unlike a key
    // made and deleted within one frame.
    s.DeleteKey("b");
    w.Frame(kFrame);
  });
  EXPECT_EQ(DumpOfSave(), "a\tint\t1\nc\tint\t1\n");
  WithStore([](World& w, KeyValueStore& s) {
    // The order within the frame must survive the commit: a and c go, while the key written after
    // the reset stays.
    s.DeleteAll();
    s.SetString("after", "reset");  // written in the same frame as the reset
    EXPECT_EQ(s.Count(), 1);
    w.Frame(kFrame);
  });
  EXPECT_EQ(DumpOfSave(), "after\tstring\treset\n");
}

TEST_F(StoreFileTest, AKilledProcessLosesNoCommittedFrame) {
  RunAndKill([&] {
    World w;
    KeyValueStore& s = w.Service<KeyValueStore>();
    std::string error;
    // An early return makes the child exit with 1, which RunAndKill reports as a failure in the
    // parent.
    if (!s.Open(path, error)) return;
    for (int i = 1; i <= 40; ++i) {
      s.SetInt("frame", i);
      s.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
      w.Frame(kFrame);
    }
    s.SetInt("frame", 999);  // after the last frame: not committed
    s.SetInt("late", 1);
    // Forty changed frames must have made forty commits. With another count the child returns
    // instead of dying by SIGKILL, and the parent's check fails.
    if (s.GetCommitCount() == 40) DieNow();
  });
  EXPECT_TRUE(fs::exists(path + "-wal"));  // committed frames live in the log until a checkpoint
  WithStore([](World&, KeyValueStore& s) {
    // Recovering from the log is an ordinary open: the save must not be taken for a damaged one.
    EXPECT_TRUE(s.GetMovedAsidePath().empty());
    EXPECT_EQ(s.GetInt("frame"), 40);
    EXPECT_FALSE(s.HasKey("late"));
    // The forty numbered keys plus "frame".
    EXPECT_EQ(s.Count(), 41);
    EXPECT_EQ(s.GetString("key40"), std::string(200, 'a' + 40 % 26));
  });
}

// What an unreadable save looks like: garbage, a cut-off database, other programs' tables.
struct Damage {
  const char* name;
  // Writes the damaged file at the given path; the folder must exist by then.
  std::function<void(const std::string& path)> make;
};

TEST_F(StoreFileTest, AnUnreadableSaveIsMovedAsideAndAFreshOneStarts) {
  const Damage damages[] = {
      {"garbage", [](const std::string& p) { WriteFile(p, std::string(5000, 'x')); }},
      {"short garbage", [](const std::string& p) { WriteFile(p, "not a database"); }},
      {"one byte", [](const std::string& p) { WriteFile(p, "S"); }},
      {"cut off",
       [this](const std::string& p) {
         // No frame or Save runs here; the 300 values reach the file when the World ends.
         WithStore([](World&, KeyValueStore& s) {
           for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
         });
         // 300 values of 100 bytes take at least 30000 bytes, so cutting the file to 12288 loses
         // part of the data while its start stays valid.
         fs::resize_file(p, 3 * 4096);
       }},
      {"other layout", [](const std::string& p) { MakeDatabase(p, "CREATE TABLE kv(a, b)"); }},
      {"other program", [](const std::string& p) { MakeDatabase(p, "CREATE TABLE scores(name, points)"); }},
  };
  std::vector<std::string> moved;
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // Normally Open makes the nested folder, but the damage is written before any Open.
    fs::create_directories(fs::path(path).parent_path());
    d.make(path);
    // Taken before the store sees the file, to compare with the moved one byte for byte.
    const std::string original = ReadFile(path);
    testing::internal::CaptureStderr();
    WithStore([&](World& w, KeyValueStore& s) {
      EXPECT_EQ(s.Count(), 0);
      ASSERT_FALSE(s.GetMovedAsidePath().empty());
      moved.push_back(s.GetMovedAsidePath());
      s.SetInt("fresh", 1);
      w.Frame(kFrame);
    });
    const std::string log = testing::internal::GetCapturedStderr();
    // The log must show an error and name the new place of the old save, so that it can be found
    // again.
    EXPECT_NE(log.find("[error]"), std::string::npos) << log;
    EXPECT_NE(log.find(moved.back()), std::string::npos) << log;
    EXPECT_TRUE(IsMovedAsideName(moved.back(), "corrupt")) << moved.back();
    EXPECT_TRUE(ReadFile(moved.back()) == original);  // moved untouched, never overwritten
    EXPECT_EQ(DumpOfSave(), "fresh\tint\t1\n");
    // Only the fresh save goes, so the next damage starts from an empty place. The files moved
    // aside stay and compete for names made from the same second.
    fs::remove(path);
  }
  // Several within the same second still get names of their own.
  std::sort(moved.begin(), moved.end());
  // Sorting brings equal names together, and unique returns the end only if it found no such
  // neighbours.
  EXPECT_EQ(std::unique(moved.begin(), moved.end()), moved.end());
}

TEST_F(StoreFileTest, AStaleLogMovesAsideWithItsSave) {
  // A cleanly closed save, then a run that commits to the -wal file and is killed; then the
  // main file's data pages are damaged. The log must go aside with its file: replayed into the
  // fresh store it would bring back pages of the damaged one.
  WithStore([](World&, KeyValueStore& s) {
    for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'v'));
  });
  RunAndKill([&] {
    World w;
    KeyValueStore& s = w.Service<KeyValueStore>();
    std::string error;
    if (!s.Open(path, error)) return;
    s.SetString("key0", std::string(100, 'w'));
    if (s.Save()) DieNow();
  });
  // The kill skipped the clean close that would have folded the log into the main file, so the log
  // must still be there.
  ASSERT_TRUE(fs::exists(path + "-wal"));
  std::string bytes = ReadFile(path);
  // Without bytes beyond the first 4096, the fill below would damage nothing.
  ASSERT_GT(bytes.size(), 8192u);
  // The start of the file still looks like a valid database, so checking the header alone would
  // not reveal this damage.
  std::fill(bytes.begin() + 4096, bytes.end(), 'x');  // keeps the header page
  WriteFile(path, bytes);

  std::string moved;
  testing::internal::CaptureStderr();
  WithStore([&](World&, KeyValueStore& s) {
    moved = s.GetMovedAsidePath();
    EXPECT_EQ(s.Count(), 0);
  });
  testing::internal::GetCapturedStderr();
  ASSERT_FALSE(moved.empty());
  EXPECT_TRUE(ReadFile(moved) == bytes);  // not checkpointed into on the way out
  EXPECT_TRUE(fs::exists(moved + "-wal"));
}

TEST_F(StoreFileTest, ASecondInstanceIsRefused) {
  // The child reports over toParent once it has tried to open the save, then blocks on toChild.
  // This keeps the save held while the parent makes its attempts.
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    char c = 0;
    {
      // The World sits in an inner scope because _exit runs no destructors; it has to close the
      // save before the child ends.
      World w;
      KeyValueStore& s = w.Service<KeyValueStore>();
      std::string error;
      c = s.Open(path, error) ? 'o' : 'f';
      s.SetInt("owner", 1);
      s.Save();
      (void)!write(toParent[1], &c, 1);
      (void)!read(toChild[0], &c, 1);  // holds the save until the parent is done
    }
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has opened the save; trying earlier could let the parent win the race.
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  ASSERT_EQ(c, 'o');
  // Whatever path names the save: the lock is on the file itself.
  const std::string symlink = dir + "/link.db", hardlink = dir + "/hard.db";
  fs::create_symlink(path, symlink);
  // A hard link is a second, equal name for the same file, which comparing resolved paths would
  // not reveal.
  fs::create_hard_link(path, hardlink);
  for (const std::string& p : {path, symlink, hardlink}) {
    World w;
    KeyValueStore& s = w.Service<KeyValueStore>();
    std::string error;
    EXPECT_FALSE(s.Open(p, error)) << p;
    EXPECT_NE(error.find("another instance"), std::string::npos) << error;
    EXPECT_NE(error.find(p), std::string::npos) << error;
    EXPECT_FALSE(s.IsFileBacked());  // carries on in memory, writing nothing
    // The child saved this key before it reported, so its absence shows that a refused store takes
    // nothing from the file.
    EXPECT_FALSE(s.HasKey("owner"));
  }
  (void)!write(toChild[1], "x", 1);
  int status = 0;
  // Waiting for the child's end ensures the save is released before it is opened again below.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);

  WithStore([](World&, KeyValueStore& s) { EXPECT_EQ(s.GetInt("owner"), 1); });
  // Within one process too: two stores on one save.
  WithStore([this](World&, KeyValueStore&) {
    World other;
    std::string error;
    EXPECT_FALSE(other.Service<KeyValueStore>().Open(path, error));
  });
}

TEST(KeyValueStoreTest, DefaultPathFollowsXdg) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. The old pointers
  // serve afterwards only to tell unset from empty.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/x", "/home/p", "/data/x/pressmora/save.db"},
      {nullptr, "/home/p", "/home/p/.local/share/pressmora/save.db"},
      {"", "/home/p", "/home/p/.local/share/pressmora/save.db"},
      {"relative", "/home/p", "/home/p/.local/share/pressmora/save.db"},  // XDG says ignore it
  };
  for (const Case& c : cases) {
    // A null entry removes the variable, while "" sets it to nothing; both must lead to the folder
    // under HOME.
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(KeyValueStore::DefaultPath(), c.expected);
  }
  // The environment belongs to the whole process, so later tests would otherwise see the last
  // case's values.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
