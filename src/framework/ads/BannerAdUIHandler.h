// Makes room for a banner: grows its rectangle's height by SizeDifference once, when the
// scene starts.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Ads {

class BannerAdUIHandler : public ZGBehaviour {
 public:
  float SizeDifference = 110;
  void Start() override;
};

}  // namespace ZarvoGames::Ads
