// What the consent service asks the game to show: the consent request, answered once the
// player has accepted it. The framework knows no popups; the game implements this with its
// own and hands it to the framework in the scene.
#pragma once
#include <functional>

namespace ZarvoGames::GDPR {

class ConsentPrompt {
 public:
  virtual ~ConsentPrompt() = default;
  // Shows the request; accepted runs once, when the player accepted it. False when nothing
  // can be shown.
  virtual bool Show(std::function<void()> accepted) = 0;
};

}  // namespace ZarvoGames::GDPR
