// How currency pieces fly into the counter: homing with a sideways wobble that fades, or a
// spread burst that then gathers.
#pragma once

namespace ZarvoGames {

enum class ZarvoFlowType { Distorted = 0, TwoStep = 1 };

}  // namespace ZarvoGames
