/*
 * Passes trigger contacts on to the machine referred to, when there is one.
 */
#include "simulation/CollisionTracker.h"

#include "simulation/MachineMoving.h"

namespace ZarvoGames {

void CollisionTracker::OnTriggerStay2D(engine::Collider2D& other) {
  if (ZarvoGames::MachineMoving* machine = MachineMoving.Get()) machine->TriggerStay(other);
}

}  // namespace ZarvoGames
