// Makes the colliders on its object a moving surface: bodies touching them are carried
// along the surface at the set speed (through the contacts' tangent speed, so friction
// does the carrying). A positive speed goes clockwise around the collider: to the right
// on a horizontal top surface.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class SurfaceEffector2D : public Component {
 public:
  // Units per second; cheap to set every step.
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Bind(bool on);
  // Bodies resting on a stopped belt fall asleep; a new speed must reach them.
  void WakeTouching();

  float speed_ = 0;
};

}  // namespace engine
