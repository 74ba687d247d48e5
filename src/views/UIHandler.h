// Switches between the game's screens, one MenuFadeHandler per UIHandlerType.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "views/MenuFadeHandler.h"
#include "views/UIHandlerType.h"

namespace ZarvoGames {

class UIHandler : public ZGBehaviour {
 public:
  // Indexed by UIHandlerType; set in the scene.
  std::vector<engine::Ref<MenuFadeHandler>> uis;

  // Hides `fromType`, then shows `toType` betweenDelay seconds after it has gone; returns
  // the seconds until the new screen starts appearing.
  float Transition(UIHandlerType fromType, UIHandlerType toType, float betweenDelay);
  float FadeOutSingle(UIHandlerType ui);

 private:
  MenuFadeHandler* Screen(UIHandlerType type) const;
};

}  // namespace ZarvoGames
