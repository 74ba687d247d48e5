// Sits on a machine's crushing area (a trigger tagged "CrushingArea") and names the machine
// to the products that enter it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZarvoGames {

class MachineMoving;

class CollisionTracker : public engine::Component {
 public:
  engine::Ref<ZarvoGames::MachineMoving> MachineMoving;

  void OnTriggerStay2D(engine::Collider2D& other) override;
};

}  // namespace ZarvoGames
