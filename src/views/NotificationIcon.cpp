#include "views/NotificationIcon.h"

#include "engine/core/GameObject.h"

namespace ZarvoGames {

// The object's own flag is the truth: the scene may build the badge shown or hidden.
void NotificationIcon::Activate() {
  isActive = true;
  if (!gameObject()->IsActiveSelf()) gameObject()->SetActive(true);
}

void NotificationIcon::Deactivate() {
  isActive = false;
  if (gameObject()->IsActiveSelf()) gameObject()->SetActive(false);
}

}  // namespace ZarvoGames
