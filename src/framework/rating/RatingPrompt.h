// The store-rating prompt the game shows for the rating rules: the framework knows no popups,
// so the game implements this with its own and hands it to ReviewNagManager in the scene.
#pragma once
#include <functional>

namespace ZarvoGames::Rating {

class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  // Whether the prompt can be shown at all (its popup exists).
  virtual bool IsAvailable() const = 0;
  // Shows it; onOk runs when the player chose to rate.
  virtual void Show(std::function<void()> onOk) = 0;
};

}  // namespace ZarvoGames::Rating
