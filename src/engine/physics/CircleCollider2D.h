// A circle around the offset; its radius grows with the larger axis of the lossy scale.
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);

 private:
  void BuildShapes(const Affine& toBody) override;

  float radius_ = 0.5f;
};

}  // namespace engine
