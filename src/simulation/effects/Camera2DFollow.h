// A smoothed follow camera with look-ahead in the direction the target moves along x.
// Runs on the physics step, and only once a scene sets it following.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ZarvoGames {

class Camera2DFollow : public engine::Component {
 public:
  bool IsFollowing = false;
  engine::Ref<engine::Transform> Target;
  float damping = 1;  // smoothing time, seconds
  float lookAheadFactor = 3;
  float lookAheadReturnSpeed = 0.5f;
  float lookAheadMoveThreshold = 0.1f;

  void SetInitialPosition(engine::Vec3 position);
  void StartFollowing() { IsFollowing = true; }
  engine::Vec3 LookAheadPos() const { return m_LookAheadPos; }

  // Critically damped approach of target; velocity carries over between calls.
  static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                                 float smoothTime, float deltaTime);

  void Start() override;
  void FixedUpdate() override;

 private:
  float m_OffsetZ = 0;
  engine::Vec3 m_LastTargetPosition;
  engine::Vec3 m_CurrentVelocity;
  engine::Vec3 m_LookAheadPos;
};

}  // namespace ZarvoGames
