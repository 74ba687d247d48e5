#include "framework/ads/BannerBackgroundHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ZarvoFramework.h"

namespace ZarvoGames::Ads {

void BannerBackgroundHandler::Start() {
  engine::Image* image = backgroundImage ? backgroundImage.Get() : gameObject()->GetComponent<engine::Image>();
  if (image) image->SetEnabled(Framework::ZarvoFramework::IsBannerLoaded());
}

}  // namespace ZarvoGames::Ads
