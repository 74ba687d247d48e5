/*
 * Follows a target by smoothing the camera towards an aim point made of the target's position, a
 * look-ahead along x and a fixed depth offset. SetInitialPosition supplies the offset and the
 * reference for the first movement check, so it belongs before following starts, with Target
 * already set. Velocity and look-ahead carry over from step to step.
 */
#include "simulation/effects/Camera2DFollow.h"

#include <algorithm>
#include <cmath>

#include "common/TimeManager.h"

namespace ZarvoGames {

using engine::Vec3;

void Camera2DFollow::SetInitialPosition(Vec3 position) {
  m_LastTargetPosition = position;
  if (engine::Transform* t = Target.Get()) m_OffsetZ = transform()->GetPosition().z - t->GetPosition().z;
}

// The camera moves in world space, whatever it was placed under.
void Camera2DFollow::Start() { transform()->SetParent(nullptr, true); }

void Camera2DFollow::FixedUpdate() {
  engine::Transform* target = Target.Get();
  if (!IsFollowing || !target) return;
  const float dt = TimeManager::FixedDeltaTime();
  const Vec3 targetPos = target->GetPosition();
  const float dx = targetPos.x - m_LastTargetPosition.x;
  // The threshold is distance per physics step, not speed. With the defaults a step of 0.2 to the
  // right sets the look-ahead to +3 at once, while 0.05 lets it shrink.
  if (std::fabs(dx) > lookAheadMoveThreshold) {
    m_LookAheadPos = {lookAheadFactor * (dx > 0 ? 1.0f : -1.0f), 0, 0};
  } else {
    const Vec3 toZero = -m_LookAheadPos;
    const float dist = toZero.Length(), step = dt * lookAheadReturnSpeed;
    // Returns to zero at a constant rate. Taking the first branch when dist is 0 also avoids
    // dividing by zero.
    m_LookAheadPos = dist <= step ? Vec3{} : m_LookAheadPos + toZero / dist * step;
  }
  const Vec3 aim = targetPos + m_LookAheadPos + Vec3{0, 0, m_OffsetZ};
  transform()->SetPosition(SmoothDamp(transform()->GetPosition(), aim, m_CurrentVelocity, damping, dt));
  m_LastTargetPosition = targetPos;
}

Vec3 Camera2DFollow::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = target + (change + temp) * decay;
  // Never overshoot: stop on the target instead.
  const Vec3 toTarget = target - current, past = out - target;
  // A positive dot product means the result lies beyond the target: from 0 towards 10, a result of
  // 10.5 gives 10 * 0.5 = 5. Velocity is zeroed too, or the next call would push past again.
  if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
    out = target;
    velocity = {};
  }
  return out;
}

}  // namespace ZarvoGames
