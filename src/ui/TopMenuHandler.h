// Marks the top menu of the game screen (level bar, money, settings); it holds nothing and
// does nothing itself.
#pragma once
#include "engine/core/Component.h"

namespace ZarvoGames {

class TopMenuHandler : public engine::Component {};

}  // namespace ZarvoGames
