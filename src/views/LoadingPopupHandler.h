// Shows and closes the game manager's loading popup: at most one at a time, kept until it is
// hidden; one closed by other means (its timeout) counts as gone.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"

namespace ZarvoGames {

class GameManager;

namespace Popup {

class PopupLoading;

class LoadingPopupHandler : public ZGBehaviour {
 public:
  void Follow(GameManager& game);
  void ShowLoadingPopup();
  void HideLoadingPopup();
  PopupLoading* Current() const { return loadingPopup.Get(); }

 private:
  engine::Ref<PopupLoading> loadingPopup;
};

}  // namespace Popup
}  // namespace ZarvoGames
