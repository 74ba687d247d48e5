/*
 * Runs a screen's fade elements together and reports the start and the completion to its
 * BaseUIHandler. Appear and Disappear each cancel the pending completion, start the elements, then
 * either wait in a routine or complete at once when there is nothing to wait for. The elements are
 * collected once, so one added later is not animated.
 */
#include "views/MenuFadeHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace ZarvoGames {

void MenuFadeHandler::Start() { InitializeFadeElements(); }

void MenuFadeHandler::InitializeFadeElements() {
  if (isFadeElementsInitialized) return;
  _uiFadeElements.clear();
  gameObject()->GetComponents(_uiFadeElements);
  isFadeElementsInitialized = true;
}

const std::vector<UIFadeBase*>& MenuFadeHandler::uiFadeElements() {
  InitializeFadeElements();
  return _uiFadeElements;
}

BaseUIHandler* MenuFadeHandler::baseUI() {
  if (!_baseUI) _baseUI = gameObject()->GetComponent<BaseUIHandler>();
  return _baseUI.Get();
}

float MenuFadeHandler::Appear(float initialDelay, bool isInstant) {
  CancelPending();
  // Activation comes first, since the check below lets only an active object wait in a routine.
  gameObject()->SetActive(true);
  float t = 0;
  // The slowest element sets the wait: times of 0.2 and 0.5 seconds give 0.5.
  for (UIFadeBase* e : uiFadeElements()) t = std::max(t, e->Appear(initialDelay, isInstant));
  if (BaseUIHandler* ui = baseUI()) ui->AppearStarted();
  if (t > 0 && IsActiveAndEnabled())
    pending_ = StartRoutine(CallAfter(t, true));
  else
    OnMenuFadeIn();
  return t;
}

float MenuFadeHandler::Disappear(bool isInstant) {
  CancelPending();
  float t = 0;
  for (UIFadeBase* e : uiFadeElements()) t = std::max(t, e->Disappear(isInstant));
  if (BaseUIHandler* ui = baseUI()) ui->DisappearStarted();
  // A screen that is already inactive cannot wait: it is gone, so it completes now.
  if (t > 0 && IsActiveAndEnabled())
    pending_ = StartRoutine(CallAfter(t, false));
  else
    OnMenuFadeOut();
  return t;
}

void MenuFadeHandler::OnMenuFadeIn() {
  if (BaseUIHandler* ui = baseUI()) ui->AppearCompleted();
}

void MenuFadeHandler::OnMenuFadeOut() {
  if (BaseUIHandler* ui = baseUI()) ui->DisappearCompleted();
  gameObject()->SetActive(false);
}

void MenuFadeHandler::CancelPending() {
  if (pending_) StopRoutine(pending_);
  pending_ = 0;
}

engine::Routine MenuFadeHandler::CallAfter(float seconds, bool fadeIn) {
  co_await engine::WaitForSeconds(seconds);
  // Cleared before the completion runs, so an Appear or Disappear called from there does not try
  // to stop this very routine, and its own new id is not wiped afterwards.
  pending_ = 0;
  if (fadeIn)
    OnMenuFadeIn();
  else
    OnMenuFadeOut();
}

}  // namespace ZarvoGames
