// The stack of floors: which floor the camera shows, the camera's eased move between floors,
// flicks that change the floor and taps that stroke the shown floor's machine.
#pragma once
#include <vector>

#include "common/SceneSingleton.h"
#include "model/economy/IdleProductDetails.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "model/FactorySetup.h"

namespace ZarvoGames {

class Factory;
namespace Economy {
}

class FactoryManager : public SceneSingleton<FactoryManager> {
 public:
  engine::Event<int> OnFloorChange;  // the new target floor, whenever a camera move starts
  // Raised next, after the tutorial's step: whether the target floor is open (the market
  // panel rises for an open floor and hides for a locked one; the scene wires it).
  engine::Event<bool> OnTargetFloorOpen;
  engine::Event<> OnSpecialProductCrush;
  engine::Event<> OnMachineSpeedUpgrade;

  std::vector<engine::Ref<Factory>> factories;  // index = FloorNumber
  float moveAnimTime = 1;                       // seconds per camera move
  engine::Ref<engine::Transform> cameraTransform;
  FactorySetup factorySetup;
  IdleProductDetails SpecialProductDetails;  // the same special product on every floor

  int TargetFloor() const { return targetFloor; }
  // Floor indicators and zoom buttons set the target, then call StartMoving.
  void SetTargetFloor(int floor) { targetFloor = floor; }
  Factory* ActiveFactory() const;
  int NumberOfFloors() const { return static_cast<int>(factories.size()); }
  const FactorySetup& GetFactorySetup() const { return factorySetup; }
  bool IsMoving() const { return isMoving; }
  bool IsFlickLocked() const { return dontChangeFloor; }

  // Moves the target by dir floors; past either end it stays at that end and nothing moves.
  void ChangeFloor(int dir);
  void StartMoving();
  void LockFlick(bool val) { dontChangeFloor = val; }
  // On the shown floor if it is open, else on floor 0.
  void SpawnSpecialProduct(bool isFirstSpawn);

  // Registered by the first read of Instance(); here it wakes the floors.
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void MoveCamera();

  int targetFloor = 0;
  float moveTimer = 0;
  engine::Vec3 startPosition;
  bool isMoving = false;
  bool dontChangeFloor = false;
};

}  // namespace ZarvoGames
