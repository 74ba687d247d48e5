// A placeholder component of the level bar's object; it has no behaviour.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class LevelBar : public ZGBehaviour {};

}  // namespace ZarvoGames
