// One flying currency piece, lent by the pool: it flies in the flow layer's local space to
// moveTarget, raises OnZarvoReach with the money it carries, shrinks away and returns itself.
#pragma once
#include "common/PoolableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "views/DistortedMovementSettings.h"
#include "views/TwoStepMovementSettings.h"

namespace engine {
struct Sprite;
}

namespace ZarvoGames::ZarvoFlow {

class Zarvo : public PoolableObject {
 public:
  static constexpr float kArriveDistance = 3;  // parent units
  static constexpr float kAppearTime = 0.1f;
  static constexpr float kFadeOutTime = 0.2f;

  engine::Vec2 moveTarget;  // in the parent's local space
  double zarvoValue = 0;
  DistortedMovementSettings distortedMovementSettings;
  TwoStepMovementSettings twoStepMovementSettings;
  engine::Event<double> OnZarvoReach;

  // The pool's template: a UI image that does not catch touches.
  static engine::Template MakeTemplate(const char* name = "Zarvo");

  void SetSprite(const engine::Sprite* sprite, bool nativeSize);
  // Flights with the settings above, from where the piece stands now.
  void StartDistortedMovement();
  void StartTwoStepMovement();

  void Init() override {}
  // Back to full size, listeners dropped, tweens stopped (routines end with deactivation).
  void CleanUp() override;

 private:
  engine::Routine DistortedMovement();
  engine::Routine FadeDistortion();
  void Reach();
};

}  // namespace ZarvoGames::ZarvoFlow
