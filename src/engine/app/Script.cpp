/*
 * Turns script text into a list of events ordered by time, and gives up at the first bad line.
 * Load reads a file and hands its content to Parse, which cuts it into lines, splits each into
 * tokens and has ParseEvent check them against the verb table and that verb's ranges. The tokens
 * are views into the text and must not outlive it, while the events own copies of what they keep.
 * The output script is replaced only after the last line has parsed, so a failed call leaves it as
 * it was.
 */
#include "engine/app/Script.h"

#include "engine/app/TextParse.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "engine/system/FileReader.h"
#include "engine/system/WallClock.h"

namespace engine {

namespace {

using text::ParseNumber;
using text::Quoted;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits at white space; a token starting with '#' ends the line.
void Tokenize(std::string_view line, std::vector<std::string_view>& out) {
  // Parse passes the same vector for each line, so the tokens of the line before must go first.
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    // '#' counts only where a token would begin: "press A#1" keeps A#1 whole, while "tap 5 6 #
    // left" ends after the 6.
    if (i >= line.size() || line[i] == '#') return;
    size_t j = i;
    while (j < line.size() && !IsSpace(line[j])) ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
}

struct VerbInfo {
  const char* name;
  ScriptVerb verb;
  int args;  // -1: one or more, joined by single spaces
  const char* usage;
};

// args counts the tokens after the verb, so a drag line has seven in all with its time. A new verb
// needs a row here, a case in ParseEvent and one in ScriptPlayer::Play.
const VerbInfo kVerbs[] = {
    {"tap", ScriptVerb::Tap, 2, "tap X Y"},
    {"drag", ScriptVerb::Drag, 5, "drag X1 Y1 X2 Y2 DURATION"},
    {"flick", ScriptVerb::Flick, 1, "flick up|down"},
    {"press", ScriptVerb::Press, 1, "press NAME"},
    {"key", ScriptVerb::Key, -1, "key NAME"},
    {"background", ScriptVerb::Background, 0, "background"},
    {"foreground", ScriptVerb::Foreground, 0, "foreground"},
    {"clock", ScriptVerb::Clock, 1, "clock +SECONDS"},
    {"away", ScriptVerb::Away, 1, "away SECONDS"},
    {"screenshot", ScriptVerb::Screenshot, 1, "screenshot FILE"},
    {"quit", ScriptVerb::Quit, 0, "quit"},
};

// Bounds that keep every later cast and sum finite (a float pixel, a frame count).
constexpr double kMaxTime = 1e8;          // seconds, about three years of game time
constexpr double kMaxCoordinate = 1e5;    // canvas units either way; the canvas is 1080 x 1920
constexpr double kMaxDragSeconds = 3600;

// Rewrites name in place when SDL knows it, so the caller must pass the string it will keep.
bool IsSdlKeyName(std::string& name) {
  // SDL's scancode names need no SDL start-up; the key keeps SDL's spelling ("space" -> "Space"),
  // the one a real key press reports.
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  if (code != SDL_SCANCODE_UNKNOWN) {
    name = SDL_GetScancodeName(code);
    return true;
  }
  // Bytes from 0x80 up fail whether char is signed or not: they read as negative or as above 0x7f.
  return name.size() == 1 && name[0] > ' ' && name[0] < 0x7f;  // a key known by its character
}

// Reads one event; false with what is wrong.
bool ParseEvent(const std::vector<std::string_view>& t, ScriptEvent& e, std::string& why) {
  // t[0] exists because Parse skips lines without tokens. The returns here use the comma operator:
  // the reason is stored first, then false is returned.
  if (!ParseNumber(t[0], e.time) || e.time < 0 || e.time > kMaxTime)
    return why = "time " + Quoted(t[0]) + " is not a number of seconds (0 to 100000000)", false;
  if (t.size() < 2) return why = "no verb after the time", false;
  const VerbInfo* info = nullptr;
  for (const VerbInfo& v : kVerbs)
    if (t[1] == v.name) info = &v;
  if (!info) return why = "unknown verb " + Quoted(t[1]), false;
  // The time and the verb are not arguments: "5 tap 100 200" has four tokens, so given is 2. Once
  // the count has passed, the cases below may index their arguments from t[2] on without a further
  // check.
  const int given = static_cast<int>(t.size()) - 2;
  if (info->args >= 0 ? given != info->args : given < 1)
    return why = std::string(info->name) + " takes " + (info->args == 0 ? "no arguments" : "the form '" +
                 std::string(info->usage) + "'"), false;
  e.verb = info->verb;

  double n[5] = {};
  // Reads the first count arguments into n. The first four are coordinates and share one limit;
  // the fifth is a drag's duration, which has its own limits in the Drag case.
  auto numbers = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (!ParseNumber(t[2 + i], n[i])) return why = "bad number " + Quoted(t[2 + i]), false;
      if (i < 4 && std::fabs(n[i]) > kMaxCoordinate)
        return why = "coordinate " + Quoted(t[2 + i]) + " is off any screen (at most 100000 either way)", false;
    }
    return true;
  };
  switch (info->verb) {
    case ScriptVerb::Tap:
      if (!numbers(2)) return false;
      e.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
      break;
    case ScriptVerb::Drag:
      if (!numbers(5)) return false;
      // A duration of 0 passes: the player then ends the drag in the same Advance that starts it.
      if (n[4] < 0) return why = "drag duration " + Quoted(t[6]) + " is negative", false;
      if (n[4] > kMaxDragSeconds) return why = "drag duration " + Quoted(t[6]) + " is over an hour", false;
      e.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
      e.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
      e.duration = static_cast<float>(n[4]);
      break;
    case ScriptVerb::Flick:
      if (t[2] != "up" && t[2] != "down") return why = "flick takes up or down, not " + Quoted(t[2]), false;
      e.up = t[2] == "up";
      break;
    case ScriptVerb::Clock: {
      // The sign is required: the clock moves by an amount, it is never set.
      std::string_view v = t[2];
      const bool plus = v.starts_with('+');
      if (plus) v.remove_prefix(1);
      // With one plus stripped, a second sign of either kind is refused: "+5" gives 5 and "-5"
      // gives -5, but "5", "++5" and "+-5" fail.
      if ((!plus && !v.starts_with('-')) || v.starts_with('+') || (plus && v.starts_with('-')) ||
          !ParseNumber(v, e.seconds))
        return why = "clock takes +SECONDS or -SECONDS, not " + Quoted(t[2]), false;
      if (std::fabs(e.seconds) > WallClock::kMaxOffsetSeconds)
        return why = "clock moves at most 4000000000 seconds, not " + Quoted(t[2]), false;
      break;
    }
    case ScriptVerb::Away: {
      // Time passes one way only; a leading '+' reads as in clock.
      std::string_view v = t[2];
      if (v.starts_with('+')) v.remove_prefix(1);
      // The sign is tested as text, so "-0" is refused too, although its value would be in range.
      if (v.starts_with('+') || v.starts_with('-') || !ParseNumber(v, e.seconds))
        return why = "away takes a number of seconds of 0 or more, not " + Quoted(t[2]), false;
      if (e.seconds > WallClock::kMaxOffsetSeconds)
        return why = "away lasts at most 4000000000 seconds, not " + Quoted(t[2]), false;
      break;
    }
    case ScriptVerb::Press:
    case ScriptVerb::Screenshot:
      // One token, so these names cannot hold a space; key alone joins several.
      e.name = t[2];
      break;
    case ScriptVerb::Key:
      // Joining with single spaces undoes the split, so a name typed with several blanks between
      // its words still matches SDL's spelling.
      for (size_t i = 2; i < t.size(); ++i) {
        if (i > 2) e.name += ' ';
        e.name += t[i];
      }
      if (!IsSdlKeyName(e.name))
        return why = "unknown key " + Quoted(e.name) + " (key names as SDL spells them: Space, Escape, A, Left Shift)",
               false;
      break;
    case ScriptVerb::Background:
    case ScriptVerb::Foreground:
    case ScriptVerb::Quit:
      break;
  }
  return true;
}

}  // namespace

bool Script::Parse(std::string_view text, Script& out, std::string& error) {
  std::vector<ScriptEvent> events;
  std::vector<std::string_view> tokens;
  int lineNumber = 0;
  size_t start = 0;
  // With <= a text that ends in a newline yields one more, empty line, which is skipped. The loop
  // ends because the last line sets start to size() + 1.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // file.
    ++lineNumber;
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    Tokenize(line, tokens);
    if (tokens.empty()) continue;
    ScriptEvent e;
    std::string why;
    if (!ParseEvent(tokens, e, why)) {
      error = "script line " + std::to_string(lineNumber) + ": " + why + " in " + Quoted(line);
      return false;
    }
    e.line = lineNumber;
    // Only the outer white space is gone; a comment at the end of the line is kept.
    e.text = line;
    events.push_back(std::move(e));
  }
  // Lines may stand in any order in the file. The player stops at the first event not yet due, so
  // without sorting a late event would hold back earlier ones listed after it.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  out.events_ = std::move(events);
  return true;
}

bool Script::Load(const std::string& path, Script& out, std::string& error) {
  std::string content;
  if (!FileReader::Read(path, content, error)) {
    error = "script " + error;
    return false;
  }
  if (!Parse(content, out, error)) {
    // A bad line thus reads "PATH: script line N: ...", while a failed read above gives "script "
    // and the reader's own message.
    error = text::Printable(path) + ": " + error;
    return false;
  }
  return true;
}

}  // namespace engine
