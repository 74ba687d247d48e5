// A placeholder component of the product templates; it has no behaviour.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class GravityController : public ZGBehaviour {};

}  // namespace ZarvoGames
