/*
 * Feeds script text to the parser, from strings and from files, and checks the events or the error
 * message that come back. A good script gives events sorted by time that remember the number and
 * text of their source line. A bad line makes the parse return false with a message that names the
 * line and the problem. Loading from a file puts the path in front of the same message, and
 * refuses a path that is no regular file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Script.h"

using namespace engine;

namespace {

TEST(ScriptTest, ReadsEveryVerbInTimeOrder) {
  // The layout varies on purpose: leading blanks, a tab after the time, a trailing comment, a CRLF
  // ending and a last line without a newline all have to parse.
  const char* text =
      "# a session\n"
      "\n"
      "0     tap 540 960          # the centre\n"
      "2.5   drag 100 1500 900 1500 0.25\r\n"
      "1     flick up\n"
      "1     flick down\n"
      "  3   press MarketPanel/ProductRow0/Button\n"
      "3     key Left Shift\n"
      "4\tbackground\n"
      "4     clock +3600\n"
      "4     clock -1.5\n"
      "4     away 7200\n"
      "5     foreground\n"
      "6     screenshot shots/end.png\n"
      "7     quit";
  Script s;
  std::string error;
  ASSERT_TRUE(Script::Parse(text, s, error)) << error;
  const auto& e = s.Events();
  // Fifteen lines give 13 events, since the comment line and the blank line make none.
  ASSERT_EQ(e.size(), 13u);
  // Sorted by time; equal times keep their line order.
  const ScriptVerb order[] = {ScriptVerb::Tap,   ScriptVerb::Flick,      ScriptVerb::Flick,      ScriptVerb::Drag,
                              ScriptVerb::Press, ScriptVerb::Key,        ScriptVerb::Background, ScriptVerb::Clock,
                              ScriptVerb::Clock, ScriptVerb::Away,       ScriptVerb::Foreground, ScriptVerb::Screenshot,
                              ScriptVerb::Quit};
  for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].verb, order[i]) << "event " << i << ": " << e[i].text;

  EXPECT_EQ(e[0].from, Vec2(540, 960));
  EXPECT_EQ(e[0].line, 3);
  EXPECT_TRUE(e[1].up);
  EXPECT_FALSE(e[2].up);
  EXPECT_EQ(e[2].line, 6);
  EXPECT_DOUBLE_EQ(e[3].time, 2.5);
  EXPECT_EQ(e[3].from, Vec2(100, 1500));
  EXPECT_EQ(e[3].to, Vec2(900, 1500));
  EXPECT_FLOAT_EQ(e[3].duration, 0.25f);
  EXPECT_EQ(e[4].name, "MarketPanel/ProductRow0/Button");
  // A key name may hold a space, so it runs to the end of the line and not to the next blank.
  EXPECT_EQ(e[5].name, "Left Shift");
  EXPECT_DOUBLE_EQ(e[7].seconds, 3600);
  EXPECT_DOUBLE_EQ(e[8].seconds, -1.5);
  EXPECT_DOUBLE_EQ(e[9].seconds, 7200);
  EXPECT_EQ(e[11].name, "shots/end.png");
  // The text keeps the blanks inside the line as they were written.
  EXPECT_EQ(e[11].text, "6     screenshot shots/end.png");
  EXPECT_DOUBLE_EQ(s.EndTime(), 7);
}

TEST(ScriptTest, ABadLineStopsWithItsNumberAndText) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // The difference between one-word and rest-of-line arguments shows in two cases: 'press Market
  // Panel' fails on its form, while 'key Left Shoe' is read as one name and fails as an unknown
  // key. A time must be finite and not negative, and far too large numbers are refused by their
  // own messages.
  const Case cases[] = {
      {"1 jump", "script line 3: unknown verb 'jump' in '1 jump'"},
      {"tap 1 2", "script line 3: time 'tap' is not a number of seconds"},
      {"-1 quit", "script line 3: time '-1'"},
      {"inf quit", "script line 3: time 'inf'"},
      {"5", "script line 3: no verb after the time"},
      {"1 tap 10", "script line 3: tap takes the form 'tap X Y' in '1 tap 10'"},
      {"1 tap 10 20 30", "script line 3: tap takes the form 'tap X Y'"},
      {"1 tap ten 20", "script line 3: bad number 'ten'"},
      {"1 drag 0 0 10 10", "script line 3: drag takes the form 'drag X1 Y1 X2 Y2 DURATION'"},
      {"1 drag 0 0 10 10 -1", "script line 3: drag duration '-1' is negative"},
      {"1 flick left", "script line 3: flick takes up or down, not 'left'"},
      {"1 press", "script line 3: press takes the form 'press NAME'"},
      {"1 press Market Panel", "script line 3: press takes the form 'press NAME'"},
      {"1 key", "script line 3: key takes the form 'key NAME'"},
      {"1 clock 3600", "script line 3: clock takes +SECONDS or -SECONDS, not '3600'"},
      {"1 clock +soon", "script line 3: clock takes +SECONDS or -SECONDS, not '+soon'"},
      {"1 clock +-5", "script line 3: clock takes +SECONDS"},
      {"1 away -60", "script line 3: away takes a number of seconds of 0 or more, not '-60'"},
      {"1 away soon", "script line 3: away takes a number of seconds of 0 or more, not 'soon'"},
      {"1 away", "script line 3: away takes the form 'away SECONDS'"},
      {"1 away 5e9", "script line 3: away lasts at most 4000000000 seconds"},
      {"1 screenshot", "script line 3: screenshot takes the form 'screenshot FILE'"},
      {"1 quit now", "script line 3: quit takes no arguments"},
      {"1 Quit", "script line 3: unknown verb 'Quit'"},
      {"1 key NotAKey", "script line 3: unknown key 'NotAKey'"},
      {"1 key Left Shoe", "script line 3: unknown key 'Left Shoe'"},
      {"1e300 quit", "script line 3: time '1e300'"},
      {"1 tap 1e300 5", "script line 3: coordinate '1e300' is off any screen"},
      {"1 drag 0 0 -1e9 10 1", "script line 3: coordinate '-1e9' is off any screen"},
      {"1 drag 0 0 10 10 1e300", "script line 3: drag duration '1e300' is over an hour"},
      {"1 clock +1e300", "script line 3: clock moves at most 4000000000 seconds, not '+1e300'"},
      // Terminal escapes and binary bytes are echoed escaped, never raw.
      {"1 \x1b]0;owned\x07 now", "script line 3: unknown verb '\\x1b]0;owned\\x07' in '1 \\x1b]0;owned\\x07 now'"},
      {"1 tap \xff\x01 2", "bad number '\\xff\\x01' in '1 tap \\xff\\x01 2'"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    const std::string text = std::string("# header\n0 tap 1 1\n") + c.line + "\n2 quit\n";
    EXPECT_FALSE(Script::Parse(text, s, error)) << c.line;
    // A search, not a comparison: an expected text may be just a part of the message.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

// Case is ignored when a key is looked up, and the event stores the key's own spelling, so that
// 'space' and 'Space' end up as the same name.
TEST(ScriptTest, KeysTakeTheSpellingARealKeyPressReports) {
  const std::pair<const char*, const char*> cases[] = {
      {"space", "Space"}, {"ESCAPE", "Escape"}, {"a", "A"}, {"Left Shift", "Left Shift"}, {"&", "&"}};
  for (const auto& [given, expected] : cases) {
    Script s;
    std::string error;
    ASSERT_TRUE(Script::Parse(std::string("1 key ") + given, s, error)) << error;
    EXPECT_EQ(s.Events()[0].name, expected);
  }
}

TEST(ScriptTest, LoadNamesTheFile) {
  // The process id in the name keeps test runs at the same time from writing to one another's
  // file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("script-test-" + std::to_string(getpid()) + ".txt")).string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before Load reads it.
  std::ofstream(path) << "0 tap 1 2\n1 fly\n";
  Script s;
  std::string error;
  EXPECT_FALSE(Script::Load(path, s, error));
  EXPECT_EQ(error, path + ": script line 2: unknown verb 'fly' in '1 fly'");
  std::ofstream(path) << "0 tap 1 2\n1 quit\n";
  ASSERT_TRUE(Script::Load(path, s, error)) << error;
  EXPECT_EQ(s.Events().size(), 2u);
  std::filesystem::remove(path);
  // The file is gone by now, and the message for that has to name the path too.
  EXPECT_FALSE(Script::Load(path, s, error));
  EXPECT_NE(error.find(path), std::string::npos);

  // What is no script file is refused, not run as an empty script or read without end.
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::pair<std::string, const char*> refused[] = {
      {folder, "is a folder, not a file"}, {"/dev/zero", "is not a regular file"}};
  for (const auto& [p, expected] : refused) {
    EXPECT_FALSE(Script::Load(p, s, error)) << p;
    // rfind with position 0 can match at the start only, so this asks that the message begins with
    // the expected text.
    EXPECT_EQ(error.rfind("script " + p + ": " + expected, 0), 0u) << error;
  }
}

}  // namespace
