/*
 * Checks how KeyValueStore reads rows whose stored type or text does not fit the request, and what
 * becomes of such rows when they are written over. The fixture puts the odd rows into the database
 * with SQL, behind the store's back, and the tests then open a store on that file. A ranged read
 * returns a value with a Found telling whether it was used, clamped or replaced by the fallback.
 * Writing over a row that could not be used leaves its old content in kv_aside, which the tests
 * query once WithStore has returned. The NaN test uses a world of its own instead.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/store/StoreFixture.h"

namespace {

using namespace store_test;
using Found = KeyValueStore::Found;

// Rows as a hand-edited or damaged save may hold them: every kind with every SQLite type.
constexpr const char* kOddRows =
    "INSERT INTO kv VALUES"
    "('int', 'int', 5), ('bigint', 'int', 3000000000), ('negint', 'int', -100), ('level', 'int', 2147483647),"
    "('intreal', 'int', 7.0), ('intfrac', 'int', 7.5), ('inttext', 'int', '42'), ('intabc', 'int', 'abc'),"
    "('intnull', 'int', NULL),"
    "('float', 'float', 1.5), ('floatint', 'float', 3), ('floatinf', 'float', 1e999), ('floatnull', 'float', NULL),"
    "('money', 'string', '1234.5'), ('moneybig', 'string', '1.5E+21'), ('moneyplus', 'string', '+7'),"
    "('moneynan', 'string', 'NaN'), ('moneyneg', 'string', '-100'), ('moneyninf', 'string', '-inf'),"
    "('moneyabc', 'string', 'abc'), ('money309', 'string', '1e309'), ('moneyinf', 'string', 'inf'),"
    "('moneyInfinity', 'string', 'Infinity'), ('moneyspace', 'string', ' 5'), ('blob', 'string', x'00ff'),"
    "('float2p63', 'float', 9223372036854775808.0), ('floatneg2p63', 'float', -9223372036854775808.0)";

class StoreReadTest : public StoreFileTest {
 protected:
  void SetUp() override {
    StoreFileTest::SetUp();
    // The inserts do not create the kv table, so a store is opened on the file once beforehand.
    WithStore([](World&, KeyValueStore&) {});
    MakeDatabase(path, kOddRows);
  }
};

// Text that is a number counts whatever the row's kind, so '42' in an int row gives 42. A fraction
// in an int row is refused, not rounded. Infinities and '1e309', which overflows a double, are
// unreadable rather than clamped to the end of the range. '+7' is accepted, but ' 5' with its
// leading space is not.
TEST_F(StoreReadTest, NumberReadsWidenWhatTheGameCouldHaveWrittenAndReportTheRest) {
  struct Case {
    const char* key;
    double value;
    Found found;
  };
  // As money would be read: not negative, -1 standing for the fallback.
  const Case cases[] = {
      {"int", 5, Found::Value},           {"bigint", 3e9, Found::Value},
      {"negint", 0, Found::Clamped},      {"intreal", 7, Found::Value},
      {"intfrac", -1, Found::Unreadable}, {"inttext", 42, Found::Value},
      {"intabc", -1, Found::Unreadable},  {"intnull", -1, Found::Unreadable},
      {"float", 1.5, Found::Value},       {"floatint", 3, Found::Value},
      {"floatinf", -1, Found::Unreadable}, {"floatnull", -1, Found::Unreadable},
      {"money", 1234.5, Found::Value},    {"moneybig", 1.5e21, Found::Value},
      {"moneyplus", 7, Found::Value},     {"moneynan", -1, Found::Unreadable},
      {"moneyneg", 0, Found::Clamped},    {"moneyninf", -1, Found::Unreadable},
      {"moneyabc", -1, Found::Unreadable}, {"money309", -1, Found::Unreadable},
      {"moneyinf", -1, Found::Unreadable}, {"moneyInfinity", -1, Found::Unreadable},
      {"moneyspace", -1, Found::Unreadable}, {"blob", -1, Found::Unreadable},
      {"missing", -1, Found::Absent},
  };
  WithStore([&](World&, KeyValueStore& s) {
    for (const Case& c : cases) {
      // The fallback -1 lies outside the range 0 to DBL_MAX and comes back unclamped, so it cannot
      // be mistaken for the 0 that -100 is clamped to.
      const KeyValueStore::Read<double> r = s.ReadNumber(c.key, -1, 0, DBL_MAX);
      EXPECT_EQ(r.value, c.value) << c.key;
      EXPECT_EQ(r.found, c.found) << c.key << " read as " << KeyValueStore::Describe(r.found);
      EXPECT_TRUE(std::isfinite(r.value)) << c.key;
    }
    EXPECT_FALSE(s.HasUnsavedChanges());  // reading writes nothing
  });
}

// The reason for a refusal depends on the row: 1.5 in a float row is WrongKind, while 7.5 in an
// int row is Unreadable. A float row holding 3 is still a good whole number, and the text '-100'
// is read and then clamped to -1.
TEST_F(StoreReadTest, WholeReadsClampToTheRangeAskedFor) {
  struct Case {
    const char* key;
    int value;
    Found found;
  };
  // As an item level would be read: -1 (not owned) to 99, -9 standing for the fallback.
  const Case cases[] = {
      {"int", 5, Found::Value},           {"level", 99, Found::Clamped},     {"bigint", 99, Found::Clamped},
      {"negint", -1, Found::Clamped},     {"intreal", 7, Found::Value},      {"inttext", 42, Found::Value},
      {"intfrac", -9, Found::Unreadable}, {"intabc", -9, Found::Unreadable}, {"float", -9, Found::WrongKind},
      {"floatint", 3, Found::Value},      {"floatinf", -9, Found::Unreadable}, {"money", -9, Found::Unreadable},
      {"moneyneg", -1, Found::Clamped},   {"missing", -9, Found::Absent},
  };
  WithStore([&](World&, KeyValueStore& s) {
    for (const Case& c : cases) {
      // The arguments after the key are the fallback, the lowest and the highest value. With -9
      // below the range, a fallback differs from a clamp to -1.
      const KeyValueStore::Read<int> r = s.ReadInt(c.key, -9, -1, 99);
      EXPECT_EQ(r.value, c.value) << c.key;
      EXPECT_EQ(r.found, c.found) << c.key << " read as " << KeyValueStore::Describe(r.found);
    }
    EXPECT_EQ(s.ReadInt64("bigint", 0).value, 3000000000);
    // The ends of the int64 range as floats: 2^63 is just past it, -2^63 its first value.
    EXPECT_EQ(s.ReadInt64("float2p63", 0).value, INT64_MAX);
    // INT64_MAX is 2^63 - 1, so the value alone would not show that the row held one more; found
    // does.
    EXPECT_EQ(s.ReadInt64("float2p63", 0).found, Found::Clamped);
    EXPECT_EQ(s.ReadInt64("floatneg2p63", 0).value, INT64_MIN);
    EXPECT_EQ(s.ReadInt64("floatneg2p63", 0).found, Found::Value);
    EXPECT_EQ(s.ReadInt("bigint", 0).found, Found::Clamped);  // the int range is the default
  });
}

TEST_F(StoreReadTest, PlainReadsOfUnreadableValuesGiveTheDefaultUntilAWriteReplacesThem) {
  WithStore([](World& w, KeyValueStore& s) {
    EXPECT_EQ(s.GetInt("intabc", 3), 3);  // SQLite's own conversion would say 0
    EXPECT_EQ(s.GetInt64("intnull", 4), 4);
    EXPECT_EQ(s.GetFloat("floatnull", 2), 2);
    EXPECT_EQ(s.GetString("blob", "d"), "d");
    EXPECT_TRUE(s.HasKey("blob"));
    EXPECT_EQ(s.GetInt("intreal"), 7);
    EXPECT_EQ(s.GetFloat("floatint"), 3);
    // The question mark after the kind marks a row whose value cannot be read as that kind.
    EXPECT_NE(s.Dump().find("intabc\tint?\t'abc'\n"), std::string::npos) << s.Dump();
    EXPECT_NE(s.Dump().find("blob\tstring?\tx'00ff'\n"), std::string::npos) << s.Dump();
    s.SetInt("intabc", 0);  // the value an unreadable row "held" is no reason to skip the write
    s.SetString("blob", "");
    s.SetString("int", "5");  // another kind over a sound row
    // The first write already replaced the stored 5, so this one must not add a second row to
    // kv_aside.
    s.SetString("int", "6");
    s.SetFloat("floatint", 4);  // the same kind: the caller read it, nothing to keep
    // 3000000000 is past the largest int, 2147483647, so the plain read gives the default instead
    // of clamping.
    EXPECT_EQ(s.GetInt("bigint", 9), 9);
    s.SetInt("bigint", 1);  // beyond an int: the plain read could not use it
    s.SetInt("level", 1);   // the largest int is an int
    // The frame commits the changes, which the queries below read from the file.
    w.Frame(kFrame);
  });
  // The new rows have the type of the write: an empty text for blob, so nothing follows its last
  // bar, and an integer 0 for intabc.
  EXPECT_EQ(Query(path, "SELECT key, typeof(value), value FROM kv WHERE key IN ('intabc', 'blob') ORDER BY key"),
            "blob|text|\nintabc|integer|0\n");
  // The rows written over without a read that could use them are kept as found, once each.
  EXPECT_EQ(Query(path, "SELECT key, kind, quote(value), why FROM kv_aside ORDER BY key"),
            "bigint|int|3000000000|a whole number beyond what the game writes there\n"
            "blob|string|X'00FF'|unreadable\n"
            "int|int|5|of another kind than the one now written\n"
            "intabc|int|'abc'|unreadable\n");
}

TEST_F(StoreReadTest, AValueKeptAsideKeepsItsRowAsStoredBesideTheSoundValue) {
  testing::internal::CaptureStderr();
  WithStore([](World& w, KeyValueStore& s) {
    for (const char* key : {"moneyabc", "blob", "level"}) {
      // Has to come before the write, which replaces the row. The caller decides what is unsound:
      // level holds a good int and is kept all the same. The write of another kind that follows
      // does not add a second row for it.
      EXPECT_TRUE(s.KeepAside(key, "not a sound value"));
      s.SetString(key, "0");
    }
    EXPECT_FALSE(s.KeepAside("missing", "absent"));
    s.SetInt("fresh", 1);
    // No frame has run since the write, so fresh exists only in memory and there is no stored row
    // to keep.
    EXPECT_FALSE(s.KeepAside("fresh", "never stored"));  // only what the file holds
    w.Frame(kFrame);
    EXPECT_FALSE(s.HasUnsavedChanges());
  });
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("moneyabc held string 'abc', which is not a sound value; kept it in kv_aside"), std::string::npos)
      << log;
  EXPECT_NE(log.find("blob held string x'00ff', which"), std::string::npos) << log;
  // SQLite's hex works on the text of a number, so 2147483647 shows as the codes of its digits, 32
  // for '2', 31 for '1' and so on. typeof proves that the copy is still an integer.
  EXPECT_EQ(Query(path, "SELECT key, kind, typeof(value), hex(value), why FROM kv_aside ORDER BY key"),
            "blob|string|blob|00FF|not a sound value\n"
            "level|int|integer|32313437343833363437|not a sound value\n"
            "moneyabc|string|text|616263|not a sound value\n");
  EXPECT_EQ(Query(path, "SELECT value FROM kv WHERE key IN ('moneyabc', 'blob', 'level')"), "0\n0\n0\n");
  // The side table is the game's own: the save reopens as it is.
  WithStore([](World&, KeyValueStore& s) {
    EXPECT_TRUE(s.GetMovedAsidePath().empty());
    EXPECT_EQ(s.GetString("moneyabc"), "0");
  });
}

// These reads are for callers about to write the key, so they save the old row themselves: level
// holds 2147483647, is returned as 99 and is kept as out of range. A sound value and a missing key
// leave nothing behind.
TEST_F(StoreReadTest, TheReadsForAWriteKeepAsideOnlyWhatTheyCannotUse) {
  WithStore([](World& w, KeyValueStore& s) {
    EXPECT_EQ(s.ReadNumberKeepingAside("money", 0).value, 1234.5);   // sound
    EXPECT_EQ(s.ReadNumberKeepingAside("moneynan", 7).value, 7);     // unreadable
    EXPECT_EQ(s.ReadIntKeepingAside("level", 0, 0, 99).value, 99);   // clamped
    EXPECT_EQ(s.ReadIntKeepingAside("missing", 3).value, 3);         // absent
    // No value was set here; the frame is needed to commit the rows that the reads kept aside.
    w.Frame(kFrame);
  });
  EXPECT_EQ(Query(path, "SELECT key, why FROM kv_aside ORDER BY key"),
            "level|out of range\nmoneynan|unreadable\n");
}

TEST(KeyValueStoreTest, ANaNIsRefusedAndTheKeyKeepsItsValue) {
  World w;
  KeyValueStore& s = w.Service<KeyValueStore>();
  EXPECT_TRUE(s.SetFloat("f", 1.5f));
  // Commits the 1.5 first, so that unsaved changes found later could only come from the refused
  // writes.
  w.Frame(kFrame);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.SetFloat("f", NAN));
  // A negative NaN on a new key is refused as well, and no row is created. This second refusal is
  // not logged, which the last check relies on.
  EXPECT_FALSE(s.SetFloat("new", -NAN));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.GetFloat("f"), 1.5f);
  EXPECT_FALSE(s.HasKey("new"));
  EXPECT_FALSE(s.HasUnsavedChanges());
  EXPECT_NE(log.find("a NaN cannot be saved (key f)"), std::string::npos) << log;
  EXPECT_EQ(log.find("key new"), std::string::npos) << "logged once: " << log;
}

}  // namespace
