// The backdrop behind a banner: hidden when the scene starts unless a banner is loaded (no
// banner ever is).
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace ZarvoGames::Ads {

class BannerBackgroundHandler : public ZGBehaviour {
 public:
  engine::Ref<engine::Image> backgroundImage;  // this object's image when not set
  void Start() override;
};

}  // namespace ZarvoGames::Ads
