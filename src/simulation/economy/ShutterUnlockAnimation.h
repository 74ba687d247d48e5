// The shutter over a locked floor. Unlocking plays a two-second routine: the unlock canvas
// fades, the chains swing, the shutter rolls up and the side walls fold away.
//
// The routine only computes the five fractions; LateUpdate turns them into sizes, angles and
// alpha, so the look always matches the fractions of the same frame.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZarvoGames::Economy {

class ShutterUnlockAnimation : public ZGBehaviour {
 public:
  static constexpr float kDuration = 2;
  static constexpr float initialShutterHeight = 9.65f;

  // 0..1 each.
  float WallsAnimT = 0;
  float Chain1AnimT = 0;
  float Chain2AnimT = 0;
  float ShutterAnimT = 0;
  float CanvasAnimT = 0;

  engine::Ref<engine::CanvasGroup> canvas;  // the unlock button's canvas
  engine::Ref<engine::SpriteRenderer> shutter, leftWall, rightWall;  // sliced
  engine::Ref<engine::Transform> chain1Root, chain2Root;
  engine::Ref<engine::Transform> unlockButton;

  bool IsAnimating = false;
  float initialWallWidth = 2.334413f;
  float chain1MaxRot = -60;  // degrees
  float chain2MaxRot = 55;

  void StartAnimation();
  // The open state at once: canvas and shutter hidden, walls folded.
  void FinalizeAnimation();
  float Elapsed() const { return elapsed; }
  // Finalized: the floor shows. A floor skipped on the way up counts as unlocked while its
  // shutter is still down.
  bool IsOpen() const { return isOpen; }

  void LateUpdate() override;

 private:
  engine::Routine Animate();
  void UpdateFractions();
  void Apply();

  float elapsed = 0;
  engine::RoutineId routine = 0;
  bool isOpen = false;
};

}  // namespace ZarvoGames::Economy
