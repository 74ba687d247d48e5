// The developer commands: the developer panel's actions as options of the command line
// (--dev-money 5000) and as script verbs (12 dev-money 5000), plus --developer, which shows
// the panel's open button for the session, and dev-panel, which opens the panel.
#pragma once
#include "engine/app/GameCommand.h"

namespace pressmora {

class DeveloperCommands {
 public:
  static engine::GameCommands All();
};

}  // namespace pressmora
