// A rectangle around the offset, optionally with rounded corners.
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 GetSize() const { return size_; }
  void SetSize(Vec2 size);
  // Rounds the corners and grows the box by this much.
  float GetEdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 private:
  void BuildShapes(const Affine& toBody) override;

  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace engine
