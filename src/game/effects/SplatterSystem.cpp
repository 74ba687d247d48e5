#include "game/effects/SplatterSystem.h"

namespace ZarvoGames {

void SplatterSystem::LeaveSplatter(engine::Vec3 /*position*/, engine::Color /*color*/, engine::Transform* /*parent*/) {}

}  // namespace ZarvoGames
