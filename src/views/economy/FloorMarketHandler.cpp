/*
 * Slides the panel between its place on screen and its hiding point, and eases both tabs' scroll
 * views back to the start. StartMove records the direction and the starting position; Update then
 * advances the slide and the scroll reset, each on its own timer. The Follow overloads connect
 * floor events to those moves.
 */
#include "views/economy/FloorMarketHandler.h"

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"

namespace ZarvoGames::Economy {

void FloorMarketHandler::Follow(FactoryManager& floors) {
  Listen(floors.OnTargetFloorOpen, [this](bool open) { StartMove(open); });
}

void FloorMarketHandler::Follow(Factory& floor) {
  Listen(floor.OnUnlockPanelDue, [this] { MoveUp(); });
}

using engine::Mathf::Clamp01;

void FloorMarketHandler::Start() { TakePoints(); }

// At start, or at the first move when one comes before the start.
void FloorMarketHandler::TakePoints() {
  if (hasPoints) return;
  hasPoints = true;
  // Read only once, before a move shifts the rect; read later, it could record a position part-way
  // through a slide as the place to return to.
  if (engine::RectTransform* rect = rectTransform()) defaultPoint = rect->GetAnchoredPosition();
}

void FloorMarketHandler::StartMove(bool up) {
  TakePoints();
  isUp = up;
  isMovingUp = up;
  isMovingDown = !up;
  ++moves;
  if (engine::CanvasGroup* group = panelGroup.Get()) {
    group->SetInteractable(up);
    group->SetBlocksRaycasts(up);
  }
  if (engine::RectTransform* rect = rectTransform()) startingPoint = rect->GetAnchoredPosition();
  OnFloorChange.Raise();
  ResetScrolls();
}

void FloorMarketHandler::Update() {
  if (IsMoving()) Slide();
  if (scrollTimer < 0) return;
  scrollTimer += TimeManager::DeltaTime();
  const float k = EaseFunctionHelper::EaseInOutSine(Clamp01(scrollTimer / kScrollResetTime));
  for (ScrollReset& s : scrolls) {
    engine::ScrollRect* view = s.view.Get();
    if (!view) continue;
    const engine::Vec2 p = view->GetNormalizedPosition();
    // Only x is eased, and y keeps its value. From x = 0.8, half of the 0.25 s gives k = 0.5 and x
    // = 0.4.
    view->SetNormalizedPosition({s.from + (0 - s.from) * k, p.y});
  }
  // The clamp has made k 1 in this same frame, so the views stand at 0 before the reset is
  // switched off.
  if (scrollTimer >= kScrollResetTime) scrollTimer = -1;
}

void FloorMarketHandler::Slide() {
  // The timer restarts only when a move ends: a move asked for during another continues
  // from the time already run.
  timer += TimeManager::DeltaTime();
  // With the default 1.4 the slide lasts 0.7 s, so 0.35 s on the timer gives p = 0.5. A zero
  // duration goes straight to p = 1.
  const float half = moveAnimTime / 2;
  // Held at 1: past its end the sine would turn back before the move is declared over.
  const float p = half > 0 ? Clamp01(timer / half) : 1;
  engine::RectTransform* rect = rectTransform();
  engine::Vec2 reached = startingPoint;
  if (rect) {
    const float k = isMovingDown ? EaseFunctionHelper::EaseOutSine(p) : EaseFunctionHelper::EaseOutBack(p);
    // EaseOutBack runs past 1 before settling; the clamp stops the panel at defaultPoint instead
    // of letting it overshoot.
    reached = engine::Vec2::Lerp(startingPoint, isMovingDown ? targetPoint : defaultPoint, Clamp01(k));
    rect->SetAnchoredPosition(reached);
  }
  if (timer <= half) return;
  timer = 0;
  if (isMovingDown) {
    IsPanelUp = false;
    startingPoint = reached;
  } else {
    IsPanelUp = true;
  }
  isMovingUp = isMovingDown = false;
}

void FloorMarketHandler::ResetScrolls() {
  engine::ScrollRect* views[2] = {productsScroll.Get(), machineScroll.Get()};
  for (int i = 0; i < 2; ++i) {
    scrolls[i].view = views[i];
    if (views[i]) {
      // Leftover inertia would otherwise push against the eased reset.
      views[i]->StopMovement();
      scrolls[i].from = views[i]->GetNormalizedPosition().x;
    }
  }
  scrollTimer = 0;
}

}  // namespace ZarvoGames::Economy
