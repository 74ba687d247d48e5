// Ticks while a list is scrolled: one Selection tick each time the content has moved more
// than sensitivity (layout units) since the last tick.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace ZarvoGames::Haptic {

class ScrollHapticController : public ZGBehaviour {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  float sensitivity = 10.0f;
  engine::Vec2 lastHapticTriggeredPos;

  void Start() override;

 private:
  void OnValueChanged();
};

}  // namespace ZarvoGames::Haptic
