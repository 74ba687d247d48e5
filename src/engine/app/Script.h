// A session script for headless runs: one event per line, `TIME VERB ARGS`, TIME in seconds of
// game time since the start; `#` starts a comment. Verbs (coordinates in canvas units,
// 1080 x 1920, origin top left):
//   tap X Y                     drag X1 Y1 X2 Y2 DURATION     flick up|down
//   press NAME                  key NAME                      background   foreground
//   clock +SECONDS | -SECONDS   away SECONDS                  screenshot FILE   quit
// press takes a UI object's name or a path of names (MarketPanel/ProductRow0/Button); key takes
// an input key name, which may hold spaces ("Left Shift"). clock moves the wall clock alone (the
// player sets the phone's time); away moves the wall and the boot-time clock together (time
// really passed). Parsing only; the app plays it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ScriptVerb { Tap, Drag, Flick, Press, Key, Background, Foreground, Clock, Away, Screenshot, Quit };

struct ScriptEvent {
  double time = 0;      // game seconds since the start
  ScriptVerb verb = ScriptVerb::Quit;
  Vec2 from;            // tap point, drag start
  Vec2 to;              // drag end
  float duration = 0;   // drag, seconds
  bool up = false;      // flick direction
  double seconds = 0;   // clock, away: how far to move the clocks
  std::string name;     // press, key: the name; screenshot: the file
  int line = 0;         // 1-based, for messages while playing
  std::string text;     // the line as written, for messages while playing
};

class Script {
 public:
  // False, with "script line N: <what is wrong> in '<line>'", at the first bad line. Events are
  // ordered by time; events of the same time keep the order of their lines.
  static bool Parse(std::string_view text, Script& out, std::string& error);
  // Reads and parses a file; errors are prefixed with its path.
  static bool Load(const std::string& path, Script& out, std::string& error);

  const std::vector<ScriptEvent>& Events() const { return events_; }
  bool Empty() const { return events_.empty(); }
  // Time of the last event (0 for an empty script).
  double EndTime() const { return events_.empty() ? 0 : events_.back().time; }

 private:
  std::vector<ScriptEvent> events_;
};

}  // namespace engine
