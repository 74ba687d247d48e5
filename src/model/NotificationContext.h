// One text of the local notifications, in three parts around the earned amount.
#pragma once
#include <string>

namespace ZarvoGames {

struct NotificationContext {
  std::string FirstPart, SecondPart, ThirdPart;
  const std::string& ToString() const { return FirstPart; }
};

}  // namespace ZarvoGames
