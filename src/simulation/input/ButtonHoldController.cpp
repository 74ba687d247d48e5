#include "simulation/input/ButtonHoldController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ZarvoGames {

engine::Button* ButtonHoldController::Button() {
  if (!button_) button_ = gameObject()->GetComponent<engine::Button>();
  return button_.Get();
}

// From Awake, or from Start when the button was added after this component.
void ButtonHoldController::Bind() {
  if (bound_) return;
  engine::Button* b = Button();
  if (!b) return;
  bound_ = true;
  Listen(b->OnClick(), [this] { ButtonTapped(); });
  Listen(b->OnDown(), [this] { PointerDown(); });
  Listen(b->OnUp(), [this] { PointerUp(); });
}

void ButtonHoldController::ButtonTapped() {
  if (!upgradedWithHold) OnHoldTap.Raise(true);
}

void ButtonHoldController::PointerDown() {
  isHolding = true;
  upgradedWithHold = false;
  // Time left over from an earlier press must not shorten this one's first repeat.
  timeCounter = 0;
}

void ButtonHoldController::PointerUp() {
  isHolding = false;
  timeCheckToUpgrade = kIntervalAfterRelease;
}

void ButtonHoldController::Update() {
  engine::Button* b = Button();
  if (!isHolding || !b || !b->IsInteractable()) return;
  timeCounter += engine::Time::DeltaTime() * 60.0f;
  if (timeCounter < timeCheckToUpgrade) return;
  timeCheckToUpgrade = std::max(timeCheckToUpgrade - kIntervalStep, kMinInterval);
  timeCounter = 0;
  upgradedWithHold = true;
  OnHoldTap.Raise(false);
}

}  // namespace ZarvoGames
