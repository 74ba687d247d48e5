/*
 * Switches the assigned image, or else the one on its own object, and does nothing when neither
 * exists.
 */
#include "framework/ads/BannerBackgroundHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdService.h"

namespace ZarvoGames::Ads {

void BannerBackgroundHandler::Start() {
  engine::Image* image = backgroundImage ? backgroundImage.Get() : gameObject()->GetComponent<engine::Image>();
  if (image) image->SetEnabled(AdService::IsBannerLoaded());
}

}  // namespace ZarvoGames::Ads
