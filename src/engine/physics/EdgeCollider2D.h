// An open line of segments (ground, walls); segments do not collide with each other.
#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  const std::vector<Vec2>& GetPoints() const { return points_; }
  // At least two points; fewer are refused (logged, returns false).
  bool SetPoints(std::vector<Vec2> points);
  float GetEdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 private:
  void BuildShapes(const Affine& toBody) override;

  std::vector<Vec2> points_;
  float edgeRadius_ = 0;
};

}  // namespace engine
