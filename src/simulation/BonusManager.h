// A placeholder component the game manager points at; it has no behaviour.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class BonusManager : public ZGBehaviour {};

}  // namespace ZarvoGames
