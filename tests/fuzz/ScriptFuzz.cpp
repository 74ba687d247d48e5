// Input scripts over any text: a script either parses into events in time order, every number
// in its bounds, or fails at one line with a message that is safe to print (no control bytes).
#include <cmath>

#include "FuzzTarget.h"
#include "engine/app/Script.h"

FUZZ_TARGET(script) {
  fuzz::Input in(data, size);
  const std::string_view text = in.Rest();
  engine::Script script;
  std::string error;
  if (!engine::Script::Parse(text, script, error)) {
    FUZZ_CHECK(error.starts_with("script line "));
    for (unsigned char c : error) FUZZ_CHECK(c >= 0x20 && c != 0x7f);
    FUZZ_CHECK(script.Empty());
    return 0;
  }
  double last = 0;
  for (const engine::ScriptEvent& e : script.Events()) {
    FUZZ_CHECK(std::isfinite(e.time) && e.time >= last && e.time <= 1e8);
    last = e.time;
    FUZZ_CHECK(std::isfinite(e.from.x) && std::isfinite(e.from.y) && std::isfinite(e.to.x) && std::isfinite(e.to.y));
    FUZZ_CHECK(std::isfinite(e.duration) && e.duration >= 0);
    FUZZ_CHECK(std::isfinite(e.seconds));
    FUZZ_CHECK(e.line >= 1);
    if (e.verb == engine::ScriptVerb::Press || e.verb == engine::ScriptVerb::Key ||
        e.verb == engine::ScriptVerb::Screenshot)
      FUZZ_CHECK(!e.name.empty());
  }
  FUZZ_CHECK(script.EndTime() == last);
  return 0;
}
