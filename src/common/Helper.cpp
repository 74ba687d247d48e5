/*
 * Interpolates between two numbers and recognises tall screens by their height-to-width ratio,
 * taking the size from the current world's graphics service when the caller gives none.
 */
#include "common/Helper.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace ZarvoGames {

double Helper::Lerp(double start, double end, float t) {
  return start + (end - start) * std::clamp(t, 0.0f, 1.0f);
}

bool Helper::IsIPhoneX() {
  engine::World* world = engine::World::CurrentOrNull();
  const engine::Graphics* graphics = world ? world->FindService<engine::Graphics>() : nullptr;
  return graphics && IsIPhoneX(graphics->Width(), graphics->Height());
}

bool Helper::IsIPhoneX(int widthPixels, int heightPixels) {
  if (widthPixels <= 0) return false;
  // 1125 x 2436 gives 2.17 and passes, 1080 x 1920 gives 1.78 and fails, and a ratio of exactly
  // 2.0 fails too.
  return static_cast<float>(heightPixels) / static_cast<float>(widthPixels) > 2.0f;
}

}  // namespace ZarvoGames
