// What accumulated while the game was closed.
//
// Partial: HandleOfflineEarnings does nothing yet; the offline pass and its popup come with
// the offline earnings.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Bonus {

class OfflineEarningsHandler : public ZGBehaviour {
 public:
  void HandleOfflineEarnings() { ++passes; }
  int Passes() const { return passes; }

 private:
  int passes = 0;
};

}  // namespace ZarvoGames::Bonus
