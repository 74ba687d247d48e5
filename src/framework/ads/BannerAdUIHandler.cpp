/*
 * Adds SizeDifference to the current height, so 50 becomes 160 by default; a second Start would
 * add it again.
 */
#include "framework/ads/BannerAdUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames::Ads {

void BannerAdUIHandler::Start() {
  if (engine::RectTransform* rect = gameObject()->GetComponent<engine::RectTransform>()) {
    engine::Vec2 size = rect->GetSizeDelta();
    size.y += SizeDifference;
    rect->SetSizeDelta(size);
  }
}

}  // namespace ZarvoGames::Ads
