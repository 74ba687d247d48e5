/*
 * Turns the game manager's show and hide events into a single popup held by reference. A show is
 * ignored while that popup is open; if no popup manager exists the reference stays null, so the
 * next show tries again.
 */
#include "views/LoadingPopupHandler.h"

#include "simulation/GameManager.h"
#include "views/PopupLoading.h"
#include "views/PopupManager.h"

namespace ZarvoGames::Popup {

void LoadingPopupHandler::Follow(GameManager& game) {
  Listen(game.OnShowLoadingPopup, [this] { ShowLoadingPopup(); });
  Listen(game.OnHideLoadingPopup, [this] { HideLoadingPopup(); });
}

void LoadingPopupHandler::ShowLoadingPopup() {
  if (PopupLoading* open = loadingPopup.Get(); open && !open->IsClosed()) return;
  PopupManager* popups = PopupManager::Instance();
  loadingPopup = popups ? popups->Show<PopupLoading>(0, false) : nullptr;
}

void LoadingPopupHandler::HideLoadingPopup() {
  PopupLoading* open = loadingPopup.Get();
  loadingPopup = nullptr;
  if (open && !open->IsClosed()) open->Close(0);
}

}  // namespace ZarvoGames::Popup
