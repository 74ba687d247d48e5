/*
 * Slides a panel in and out vertically and bobs an arrow while it is up. Appear and Disappear are
 * called by the tutorial's events, connected in Start, or by the game manager's, connected in
 * Follow. Each stops both slides before starting its own, so only one routine moves the panel. The
 * arrow runs separately in Update.
 */
#include "views/NotificationPanelHandler.h"

#include <cmath>

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "model/tutorial/TutorialManager.h"
#include "simulation/GameManager.h"

namespace ZarvoGames {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace {
// Rises from 0 to length and falls back, over and over. With length 2, t 1 gives 1, t 2 gives 2
// and t 3 gives 1 again.
float PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float r = engine::Mathf::Repeat(t, 2 * length);
  return length - std::fabs(r - length);
}
}  // namespace

engine::RectTransform* NotificationPanelHandler::Panel() const {
  if (engine::RectTransform* p = panel.Get()) return p;
  return gameObject()->GetComponent<engine::RectTransform>();
}

bool NotificationPanelHandler::IsShown() const {
  const engine::RectTransform* p = Panel();
  return p && p->gameObject()->IsActiveSelf();
}

void NotificationPanelHandler::Start() {
  const TutorialStep step = TutorialManager::CurrentTutorialStep();
  TutorialManager* tutorial = TutorialManager::Instance();
  // Nothing is connected once the tutorial is over or past UpperFloors, as the panel's step cannot
  // be ahead any more.
  if (!tutorial || !TutorialManager::IsTutorialInProgress() || step > TutorialStep::UpperFloors) return;
  Listen(tutorial->OnTutorialStep, [this](TutorialStep s, int count) {
    if (s == TutorialStep::UpperFloors && count == 0) Appear();
  });
  Listen(tutorial->OnTutorialEnd, [this](TutorialStep s) {
    if (s == TutorialStep::UpperFloors) Disappear();
  });
}

void NotificationPanelHandler::Appear() {
  engine::RectTransform* p = Panel();
  if (!p) return;
  // The panel can be this handler's own object, so it is activated before the slide's routine is
  // started on it.
  p->gameObject()->SetActive(true);
  StopRoutine(disappearRoutine_);
  StopRoutine(appearRoutine_);  // a second call restarts the slide rather than racing it
  disappearRoutine_ = 0;
  appearRoutine_ = StartRoutine(Slide(disappearPositionY, appearPositionY, appearTime, true));
}

void NotificationPanelHandler::Disappear() {
  StopRoutine(appearRoutine_);
  appearRoutine_ = 0;
  engine::RectTransform* p = Panel();
  // A panel that is not visible has nothing to slide, so it is left as it is.
  if (!p || !p->gameObject()->IsActiveInHierarchy()) return;
  StopRoutine(disappearRoutine_);
  disappearRoutine_ = StartRoutine(Slide(appearPositionY, disappearPositionY, disappearTime, false));
}

engine::Routine NotificationPanelHandler::Slide(float from, float to, float duration, bool appearing) {
  // The timer starts one frame in, so the panel already moves on the first pass. A duration of
  // zero or less skips the loop and goes straight to the end position.
  for (float timer = TimeManager::DeltaTime(); timer < duration; timer += TimeManager::DeltaTime()) {
    const float t = timer / duration;
    const float eased = appearing ? EaseFunctionHelper::EaseOutBack(t) : EaseFunctionHelper::EaseInBack(t);
    // Unclamped because the back easings leave the 0 to 1 range, and clamping would flatten their
    // overshoot.
    SetPanelY(engine::Mathf::LerpUnclamped(from, to, eased));
    co_await engine::NextFrame{};
  }
  // The loop ends before t reaches 1, so the exact end position is set here.
  SetPanelY(to);
  engine::GameObject* hint = swipeTutorial.Get();
  if (appearing) {
    appearRoutine_ = 0;
    if (hint) hint->SetActive(true);
    co_return;
  }
  disappearRoutine_ = 0;
  if (hint) hint->SetActive(false);
  // Deactivation comes last: if the panel is this handler's own object, it also ends the handler's
  // routines, so the id and the hint are settled before it.
  if (engine::RectTransform* p = Panel()) p->gameObject()->SetActive(false);
}

void NotificationPanelHandler::SetPanelY(float y) {
  engine::RectTransform* p = Panel();
  if (!p) return;
  p->SetAnchoredPosition({p->GetAnchoredPosition().x, y});
}

// The arrow bobs while the panel is up, starting from the bottom each time it comes up.
void NotificationPanelHandler::Update() {
  const engine::RectTransform* p = Panel();
  if (!p || !p->gameObject()->IsActiveInHierarchy()) {
    arrowRunning_ = false;
    return;
  }
  if (!arrowRunning_) {
    arrowRunning_ = true;
    arrowTimer_ = 0;
  }
  arrowTimer_ += TimeManager::DeltaTime();
  engine::RectTransform* arrow = arrowImage.Get();
  if (!arrow || animationLoopTime <= 0) return;
  // One way takes animationLoopTime, so a full bob lasts twice that: with 0.5 the arrow is at the
  // top after 0.5 seconds and at the bottom again after 1.
  const float t = EaseFunctionHelper::EaseInOutSine(PingPong(arrowTimer_, animationLoopTime) / animationLoopTime);
  arrow->SetAnchoredPosition({arrow->GetAnchoredPosition().x, engine::Mathf::Lerp(arrowMinY, arrowMaxY, t)});
}

void NotificationPanelHandler::Follow(GameManager& game) {
  Listen(game.OnNotificationPanelActivate, [this] { Appear(); });
  Listen(game.OnNotificationPanelDeactivate, [this] { Disappear(); });
}

}  // namespace ZarvoGames
