/*
 * Starts the timeout once the opening has ended; closing the popup earlier stops the wait, since
 * PopupBase::Close ends its routines.
 */
#include "views/PopupLoading.h"

#include "engine/core/GameObject.h"

namespace ZarvoGames::Popup {

void PopupLoading::OnShowCompleted() {
  PopupBase::OnShowCompleted();
  if (timeout_ > 0) StartRoutine(CloseAfterTimeout(timeout_));
}

engine::Routine PopupLoading::CloseAfterTimeout(int seconds) {
  co_await engine::WaitForSeconds(static_cast<float>(seconds));
  if (gameObject()->IsActiveInHierarchy()) Close(0);
}

}  // namespace ZarvoGames::Popup
