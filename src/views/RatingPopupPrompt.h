// The store-rating prompt as the game shows it: the rating popup through the scene's popup
// manager.
#pragma once
#include <functional>

#include "framework/rating/RatingPrompt.h"

namespace ZarvoGames::Popup {

class RatingPopupPrompt : public Rating::RatingPrompt {
 public:
  bool IsAvailable() const override;
  void Show(std::function<void()> onOk) override;
};

}  // namespace ZarvoGames::Popup
