#include "simulation/MachineIndicator.h"

#include <algorithm>

#include "common/TimeManager.h"
#include "engine/core/Transform.h"

namespace ZarvoGames {

namespace {
constexpr float kEmptyFill = 0.1f;  // the fill image's visible range is 0.1 .. 0.9
constexpr float kFillRange = 0.8f;
constexpr float kArrowEmpty = 120;  // degrees; the needle sweeps to -120 when full
constexpr float kArrowSweep = 240;
constexpr float kDrainSpeed = 0.4f;
}  // namespace

void MachineIndicator::SetFillAmount(float value) {
  // Draining overshoots zero by up to one frame; rest exactly on the empty state.
  fillAmount = std::clamp(value, 0.0f, kMaxFill);
  const float shown = std::min(fillAmount, 1.0f);
  if (fillImage) fillImage->SetFillAmount(kEmptyFill + kFillRange * fillAmount);
  if (arrow) arrow->transform()->SetLocalEulerAngles({0, 0, kArrowEmpty - kArrowSweep * shown});
  if (lightedBackground) lightedBackground->SetAlpha(shown);
  if (fillAmount > kShakeAbove && shake) shake->shakeDuration = kShakeDuration;
}

void MachineIndicator::Start() { SetFillAmount(0); }

void MachineIndicator::Update() {
  if (fillAmount <= 0) return;
  speedUpDecelerator = kDrainSpeed;
  SetFillAmount(fillAmount - speedUpDecelerator * TimeManager::DeltaTime());
}

}  // namespace ZarvoGames
