/*
 * Decides each frame whether a floor's zoom button is wanted, then fades its canvas group towards
 * that answer.
 */
#include "scenes/FloorZoomView.h"

#include <algorithm>

#include "model/economy/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"

namespace pressmora {

using ZarvoGames::Factory;
using ZarvoGames::FactoryManager;

bool FloorZoomView::Wanted() const {
  const Factory* f = floor.Get();
  const FactoryManager* manager = FactoryManager::Instance();
  if (!f || !manager) return false;
  const int target = manager->TargetFloor();
  if (target < 0 || target >= manager->NumberOfFloors()) return false;
  const Factory* shown = manager->factories[target].Get();
  if (!shown || shown->IsFactoryUnlocked()) return false;
  const ZarvoGames::UserDataManager* user = ZarvoGames::UserDataManager::Instance();
  // The unlocked value is used as a floor index: with three floors, 3 becomes 2, and no user data
  // means floor 0. The range check on target above also ensures at least one floor, so the clamp's
  // upper bound is never below 0.
  const int highestOpen = std::clamp(user ? user->GetUnlockedFactories() : 0, 0, manager->NumberOfFloors() - 1);
  return f->FloorNumber == highestOpen;
}

void FloorZoomView::LateUpdate() {
  const Factory* f = floor.Get();
  engine::CanvasGroup* g = f ? f->zoomFloorCanvas.Get() : nullptr;
  if (!g) return;
  const bool show = Wanted();
  // Fades in real time, so it comes and goes with the market panel whatever the time scale.
  const float step = engine::Time::UnscaledDeltaTime() / kFadeSeconds;
  const float alpha = show ? std::min(g->GetAlpha() + step, 1.0f) : std::max(g->GetAlpha() - step, 0.0f);
  if (alpha != g->GetAlpha()) g->SetAlpha(alpha);
  // Touches follow the decision at once, not the fade, so a button still fading out can no longer
  // be tapped.
  g->SetBlocksRaycasts(show);
  g->SetInteractable(show);
}

}  // namespace pressmora
