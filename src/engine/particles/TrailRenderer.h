// A ribbon behind a moving object: the object's world position is recorded every frame (once it
// has moved minVertexDistance from the last point), each point lives `time` seconds, and the
// ribbon is drawn as one triangle strip from the object back to the oldest point. Width and colour
// follow a point's age: 0 at the object, 1 when the point dies, so the tail thins and fades evenly.
// Points live in a ring of fixed capacity; when it is full the oldest point goes first.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleCurve.h"
#include "engine/render/Graphics.h"

namespace engine {

struct TrailSettings {
  float time = 0.5f;  // seconds a point lives
  float minVertexDistance = 0.1f;
  float widthStart = 0.3f;  // world units, at the object
  float widthEnd = 0;       // at the tail
  ParticleCurve widthCurve;  // times the width over age; no keys leaves it alone
  ColorGradient color;       // over age; no keys is white
  int sortingOrder = 0;
  bool useUnscaledTime = false;
};

class TrailRenderer : public Component, public WorldDrawable {
 public:
  static constexpr int kDefaultCapacity = 64;

  explicit TrailRenderer(int capacity = kDefaultCapacity);

  TrailSettings& Settings() { return settings_; }
  const TrailSettings& Settings() const { return settings_; }
  // Resizes the point ring and the vertex buffers (setup only); the points are dropped.
  void SetCapacity(int capacity);
  int Capacity() const { return static_cast<int>(points_.size()); }

  void SetEmitting(bool emitting) { emitting_ = emitting; }
  bool IsEmitting() const { return emitting_; }
  // Forgets every point (before a jump, so the ribbon does not stretch across it).
  void Clear();

  // Recorded points, 0 the oldest.
  int PointCount() const { return count_; }
  Vec2 GetPoint(int index) const { return points_[Slot(index)].position; }
  float GetPointAge(int index) const { return static_cast<float>(clock_ - points_[Slot(index)].born); }

  void OnEnable() override;
  void OnDisable() override;

  int SortingOrder() const override { return settings_.sortingOrder; }
  float SortDepth() const override;
  int DrawLayer() const override;
  void Draw(Graphics& g, const View& view) override;

 private:
  friend class ParticleService;
  struct Point {
    Vec2 position;
    double born = 0;
  };
  struct StripPoint {
    Vec2 position;
    float age = 0;
  };

  void Record(float dt);
  size_t Slot(int index) const { return (first_ + static_cast<size_t>(index)) % points_.size(); }

  TrailSettings settings_;
  std::vector<Point> points_;
  std::vector<StripPoint> strip_;  // drawing scratch: the points plus the object's own position
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  size_t first_ = 0;
  int count_ = 0;
  double clock_ = 0;
  bool emitting_ = true;
};

}  // namespace engine
