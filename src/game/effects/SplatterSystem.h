// Stains left where products are crushed.
//
// Partial: LeaveSplatter does nothing yet; the stain pool and its emission come with the
// splatter decals.
#pragma once
#include "common/SceneSingleton.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace ZarvoGames {

class SplatterSystem : public SceneSingleton<SplatterSystem> {
 public:
  static void LeaveSplatter(engine::Vec3 position, engine::Color color, engine::Transform* parent = nullptr);
};

}  // namespace ZarvoGames
