// The developer panel of the game screen: its popup template, its hidden open button in the
// HUD and the object that listens for its key chord.
#pragma once
#include "views/PopupManager.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine

namespace pressmora {

class DeveloperPanelBuilder {
 public:
  static ZarvoGames::Popup::PopupTemplate Template();
  // The open button (hidden once the scene starts) at the left edge of layer, and the key
  // chord's listener.
  static void BuildOpeners(engine::World& w, engine::RectTransform* layer);
};

}  // namespace pressmora
