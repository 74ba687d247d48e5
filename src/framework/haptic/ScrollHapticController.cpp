/*
 * Turns scroll changes into Selection ticks spaced by distance moved.
 */
#include "framework/haptic/ScrollHapticController.h"

#include "framework/haptic/ZarvoHapticManager.h"

namespace ZarvoGames::Haptic {

void ScrollHapticController::Start() {
  lastHapticTriggeredPos = {};
  if (engine::ScrollRect* s = scrollRect.Get()) Listen(s->OnValueChanged(), [this](engine::Vec2) { OnValueChanged(); });
}

void ScrollHapticController::OnValueChanged() {
  engine::ScrollRect* s = scrollRect.Get();
  engine::RectTransform* content = s ? s->GetContent() : nullptr;
  if (!content) return;
  const engine::Vec2 pos = content->GetAnchoredPosition();
  // Straight-line distance in either direction, strictly greater: from 0 with sensitivity 10, a
  // move to 10 is silent and 12 ticks, then 12 becomes the new base. One long jump gives one tick.
  if (engine::Vec2::Distance(pos, lastHapticTriggeredPos) > sensitivity) {
    ZarvoHapticManager::Haptic(HapticTypes::Selection);
    lastHapticTriggeredPos = pos;
  }
}

}  // namespace ZarvoGames::Haptic
