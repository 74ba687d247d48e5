/*
 * Passes a component's requests on to the world of the object that owns it, which acts on the
 * enabled flag and runs the routines. gameObject_ is null until GameObject::Attach sets it, so
 * these methods must not be called from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->world().RefreshComponent(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // enabled_ is not tested, so a disabled component on an active object can still start a routine.
  if (destroyed_ || !gameObject_->IsActiveInHierarchy()) {
    Log::Warning("routine not started: '%s' is inactive", gameObject_->GetName().c_str());
    return 0;
  }
  return gameObject_->world().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { gameObject_->world().Routines().Stop(id); }
void Component::StopAllRoutines() { gameObject_->world().Routines().StopAll(this); }

}  // namespace engine
