// The store-rating prompt: OK asks for the store page (OnOkButtonPressed) and closes, the other
// button only closes.
#pragma once
#include "engine/core/Event.h"
#include "views/PopupBase.h"

namespace ZarvoGames {

class PopupRating : public Popup::PopupBase {
 public:
  engine::Event<> OnOkButtonPressed;

  void OnOkPressed();
  void OnNoThanksPressed() { Close(0); }
};

}  // namespace ZarvoGames
