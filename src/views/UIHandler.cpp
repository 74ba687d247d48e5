/*
 * Looks up screens by type and chains one's disappearance to the next one's appearance through a
 * delay, without waiting itself.
 */
#include "views/UIHandler.h"

#include "engine/core/Log.h"

namespace ZarvoGames {

MenuFadeHandler* UIHandler::Screen(UIHandlerType type) const {
  const auto i = static_cast<size_t>(type);
  // An index beyond the list and an empty slot both end as null, which the callers skip.
  MenuFadeHandler* screen = i < uis.size() ? uis[i].Get() : nullptr;
  if (!screen) engine::Log::Error("UIHandler: no screen for type %d", static_cast<int>(type));
  return screen;
}

float UIHandler::Transition(UIHandlerType fromType, UIHandlerType toType, float betweenDelay) {
  MenuFadeHandler* from = Screen(fromType);
  MenuFadeHandler* to = Screen(toType);
  // A 0.5 s disappearance with 0.2 s between gives 0.7; a missing screen counts as 0.
  const float d = (from ? from->Disappear(false) : 0) + betweenDelay;
  if (to) to->Appear(d, false);
  return d;
}

float UIHandler::FadeOutSingle(UIHandlerType ui) {
  MenuFadeHandler* screen = Screen(ui);
  return screen ? screen->Disappear(false) : 0;
}

}  // namespace ZarvoGames
