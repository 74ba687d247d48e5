// A floor's crushing machine; this class is the press (a body and a head sliding
// vertically), and the base of the hammer and the pipe machine.
//
// One tap gives one full stroke: down, and back up on its own at the machine speed. With
// an operator on the floor, or while the frenzy boost runs, it strokes by itself whenever
// it reaches the top. Products it holds slow its descent through MinusFactor.
#pragma once
#include <cstdint>

#include "common/ZGBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "simulation/MachineType.h"
#include "model/AudioTypes.h"
#include "model/TutorialStep.h"

namespace engine {
class Collider2D;
}

namespace ZarvoGames {

class Factory;

class MachineMoving : public ZGBehaviour {
 public:
  float minPositionBody = -4.5f;   // lowest local y of the body
  float minPositionHead = -2.21f;  // lowest local y of the head
  float maxPositionHead = -0.7f;   // highest local y of the head
  engine::Ref<engine::GameObject> bodyPart;  // the part that strokes
  engine::Ref<engine::GameObject> headPart;
  engine::Ref<engine::Transform> bottomCrasher;  // scaled with the machine size
  engine::Ref<engine::Transform> topCrasher;     // scaled with the machine size
  engine::Ref<Factory> factory;                  // the owning floor
  // The trigger (tag "CrushingArea") whose tracker names this machine to the products.
  engine::Ref<engine::GameObject> crushingArea;
  bool willListenTutorial = false;
  engine::Ref<engine::Transform> MachineSplashTransform;  // where crush splatters stick
  engine::Ref<engine::GameObject> MachineSplashArea;
  // Divisor of the downward speed: 1 plus the MinusFactor of every product held.
  int32_t MinusFactor = 1;
  float multiplier = 1;  // factor of the upward and automatic speeds

  static constexpr float kTapDescentSpeed = 30;  // local units per second
  static constexpr int kStartSoundFloor = 0;       // see ReachTop

  bool IsGoingDown() const { return isGoingDown; }
  // Whether a free product in the crushing area is caught now: the machine is set to go down,
  // or went down in this physics step. The step that lands it at the bottom already reports
  // it going up, and a quick tap on a low machine lands it in one step.
  bool IsStriking() const { return isGoingDown || strokedDown; }
  bool PressTap() const { return pressTap; }
  bool IsLockedBecauseOfTutorial() const { return isLockedBecauseOfTutorial; }

  // Starts a stroke now, also during the upward motion; ignored while the tutorial locks it.
  void TapOnMachine();

  virtual void Init() {}
  // One physics step of motion.
  virtual void MachineMovement();
  // The floor's machine speed (MachineSpeed power / 100; the maximum during frenzy).
  virtual float GetSpeedOfMachine();
  virtual void TriggerStay(engine::Collider2D& /*other*/) {}
  // Re-reads the floor's MachineSize upgrade.
  virtual void UpdateMachineSize();
  virtual MachineType GetMachineType() { return MachineType::Hard; }

  // The floor's number; 0 without a floor.
  virtual int GetFloorNumber() const;

  void Start() override;
  void FixedUpdate() override { MachineMovement(); }

 protected:
  // Readings from the floor and the market, kept apart so a machine can run without them.
  virtual float GetMachineSize();
  // The floor's MachineSpeed upgrade is above level 0.
  virtual bool HasOperator(int floorNumber);
  virtual bool IsOnActiveFloor();
  virtual bool IsFrenzyActive();

  bool RunsByItself() { return HasOperator(GetFloorNumber()) || IsFrenzyActive(); }
  // This step's motion: climbing at speed x speedFactor, a tapped descent at tapSpeed, an
  // automatic one at twice the climb; both descents divided by MinusFactor.
  float StepValue(float speedFactor, float tapSpeed);
  // At the top: set to go down, and, on the active floor, the start sound when soundFloor has
  // an operator. Each kind's start sound belongs to one floor of the factory whichever floor
  // the machine stands on: the press's is floor 0, the hammer's 1, the pipe's 2.
  void ReachTop(AudioTypes startSound, int soundFloor);
  void ReachBottom(AudioTypes stopSound);

  bool isGoingDown = false;
  bool isLockedBecauseOfTutorial = false;
  bool pressTap = false;
  bool strokedDown = false;  // this physics step's motion went down

 private:
  void ListenTutorial();
  void StopListeningTutorial();
  void OnTutorialStep(Tutorial::TutorialStep step, int count);
  void OnTutorialEnd(Tutorial::TutorialStep step);
  engine::Routine WaitFirstTap();

  uint64_t tutorialStepListener = 0;
  uint64_t tutorialEndListener = 0;
};

}  // namespace ZarvoGames
