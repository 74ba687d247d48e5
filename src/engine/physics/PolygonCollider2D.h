// A polygon from a list of points in order (either winding). Box2D takes convex pieces
// of up to 8 points, so larger or concave outlines are split when the points are set.
#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  const std::vector<Vec2>& GetPoints() const { return points_; }
  // A simple polygon of 3 or more points. A degenerate or self-crossing outline is
  // refused (logged, returns false) and the previous points stay.
  bool SetPoints(std::vector<Vec2> points);
  // Convex pieces the outline was split into.
  int PieceCount() const { return static_cast<int>(pieceStarts_.size()); }

 private:
  void BuildShapes(const Affine& toBody) override;

  std::vector<Vec2> points_;
  // Pieces stored flat: piece i is piecePoints_[pieceStarts_[i] .. pieceStarts_[i + 1]).
  std::vector<Vec2> piecePoints_;
  std::vector<int> pieceStarts_;
};

}  // namespace engine
