/*
 * Raises the OK event before Close, which destroys the popup.
 */
#include "views/PopupRating.h"

namespace ZarvoGames {

void PopupRating::OnOkPressed() {
  if (OnOkButtonPressed.HasListeners()) OnOkButtonPressed.Raise();
  Close(0);
}

}  // namespace ZarvoGames
