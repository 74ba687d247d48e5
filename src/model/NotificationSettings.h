// The local notifications' title and texts: the "NotificationSettings" record of
// data/settings.json.
#pragma once
#include <string>
#include <vector>

#include "model/NotificationContext.h"

namespace ZarvoGames {

struct NotificationSettings {
  std::string Title;
  std::vector<NotificationContext> Contexts;
};

}  // namespace ZarvoGames
