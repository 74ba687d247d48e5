// Commands a game adds to its command line and to its scripts: each is the option --NAME and
// the script verb NAME, with one value or none. The command line's are carried out in the order
// given once the first scene has run its first frame; a script's at their time.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct GameCommand {
  std::string name;       // the script verb; the option is "--" + name
  std::string valueName;  // how the help names the value; empty: the command takes none
  std::string help;
  // Whether a value will do, with the reason when not; checked while the line or the script is
  // read, so a bad value stops the run before it starts. Empty: any value.
  std::function<bool(std::string_view value, std::string& why)> check;
  // Carries the command out; false with the reason.
  std::function<bool(World& world, const std::string& value, std::string& error)> run;
};

using GameCommands = std::vector<GameCommand>;

// The command of that name, or null.
inline const GameCommand* FindGameCommand(const GameCommands* commands, std::string_view name) {
  if (!commands) return nullptr;
  for (const GameCommand& c : *commands)
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace engine
