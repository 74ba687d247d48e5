// Jiggles a transform around its rest position while shakeDuration runs down, then puts it
// back exactly where it was when the component was enabled.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ZarvoGames {

class Shake : public engine::Component {
 public:
  engine::Ref<engine::Transform> camTransform;  // own transform when not set
  bool IsUnscaled = true;                       // runs down in real time
  float shakeDuration = 0;                      // seconds left; callers may set it directly
  float shakeAmount = 0.7f;                     // largest offset, local units
  float decreaseFactor = 1;
  bool WillShakeDampen = false;

  void StartShake(float duration);
  // Lengthens or shortens the running shake, never past the last StartShake's duration.
  void AddShake(float duration);
  float ShakeTime() const { return shakeTime; }
  engine::Vec3 OriginalPos() const { return originalPos; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void SaveRest();

  float shakeTime = 0;
  engine::Vec3 originalPos;
  engine::Ref<engine::Transform> restOf_;  // the transform originalPos was taken from
};

}  // namespace ZarvoGames
