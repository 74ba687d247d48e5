/*
 * Forwards each query to the clock of the current world and keeps no state of its own, so results
 * follow whichever world is current at the time of the call.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

static const TimeState& T() { return World::Current().GetTime(); }

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
float Time::TimeScale() { return T().timeScale; }
// Negative scales become 0, which freezes scaled time.
void Time::SetTimeScale(float scale) { World::Current().GetTime().timeScale = scale < 0 ? 0 : scale; }
double Time::GameTime() { return T().time; }
double Time::UnscaledTime() { return T().unscaledTime; }
double Time::FixedTime() { return T().fixedTime; }
double Time::RealtimeSinceStartup() { return T().realtimeSinceStartup; }
int64_t Time::FrameCount() { return T().frameCount; }

}  // namespace engine
