/*
 * While shakeDuration counts down, each frame places the transform at a random offset from a saved
 * rest position. The offset is added to the rest position and not to the current one, so the shake
 * cannot drift. shakeTime keeps the full length, which caps AddShake and scales the dampening.
 */
#include "simulation/effects/Shake.h"

#include <algorithm>

#include "common/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/system/Random.h"

namespace ZarvoGames {

void Shake::Awake() {
  if (!camTransform) camTransform = transform();
}

void Shake::OnEnable() { SaveRest(); }

void Shake::SaveRest() {
  restOf_ = camTransform;
  if (engine::Transform* t = camTransform.Get()) originalPos = t->GetLocalPosition();
}

void Shake::StartShake(float duration) { shakeDuration = shakeTime = duration; }

// With shakeTime 2 and 0.5 s left, adding 1 gives 1.5 and adding 5 gives 2. While shakeTime is
// still 0, the result is 0.
void Shake::AddShake(float duration) { shakeDuration = std::min(std::max(shakeDuration + duration, 0.0f), shakeTime); }

void Shake::Update() {
  engine::Transform* t = camTransform.Get();
  if (!t) return;
  // A scene that points the shake at another transform after enabling it: that one's rest.
  if (restOf_ != t) SaveRest();
  // A test aid on machines with a keyboard.
  if (world().Service<engine::Input>().GetKeyDown("U")) {
    shakeDuration = shakeTime = 3;
  } else if (shakeDuration <= 0) {
    shakeDuration = 0;
    // This runs on idle frames too, so a position set by other code does not last while the
    // component updates.
    t->SetLocalPosition(originalPos);
    return;
  }
  float size = shakeAmount;
  // With 1 s left of 4, the offset shrinks to a quarter of shakeAmount.
  if (WillShakeDampen && shakeTime > 0) size = shakeAmount * std::min(shakeDuration / shakeTime, 1.0f);
  t->SetLocalPosition(originalPos + world().Service<engine::Random>().InsideUnitSphere() * size);
  const float dt = IsUnscaled ? engine::Time::UnscaledDeltaTime() : TimeManager::DeltaTime();
  shakeDuration -= dt * decreaseFactor;
}

}  // namespace ZarvoGames
