/*
 * Keeps an object's recent world positions in a ring and draws them as a ribbon. Record ages the
 * ring from its oldest end and appends at the other; Draw copies it into strip_, widens every
 * strip point into two vertices and submits them with the index list that SetCapacity built. Both
 * work from first_, count_ and clock_, so a point's age is the clock now minus the clock at its
 * birth.
 */
#include "engine/particles/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleService.h"

namespace engine {

TrailRenderer::TrailRenderer(int capacity) { SetCapacity(capacity); }

void TrailRenderer::SetCapacity(int capacity) {
  if (capacity < 2) {
    Log::Warning("trail: capacity %d raised to 2", capacity);
    capacity = 2;
  }
  const auto n = static_cast<size_t>(capacity);
  points_.assign(n, Point{});
  // One more than the ring holds, for the object's own position that Draw may append.
  strip_.assign(n + 1, StripPoint{});
  vertices_.assign((n + 1) * 2, Vertex{});
  indices_.resize(n * 6);
  for (size_t s = 0; s < n; ++s) {
    const int v = static_cast<int>(s * 2);
    // Vertices 2i and 2i + 1 are the two sides of point i, so quad s joins points s and s + 1: for
    // s = 1 the triangles are 2, 3, 4 and 3, 5, 4.
    const int quad[6] = {v, v + 1, v + 2, v + 1, v + 3, v + 2};
    std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(s * 6));
  }
  Clear();
}

void TrailRenderer::Clear() {
  first_ = 0;
  count_ = 0;
}

void TrailRenderer::OnEnable() {
  // Points from before the object was switched off would join old and new places.
  Clear();
  world().Service<ParticleService>().Add(this);
  world().Service<Graphics>().Add(this);
}

void TrailRenderer::OnDisable() {
  if (auto* s = world().FindService<ParticleService>()) s->Remove(this);
  if (auto* g = world().FindService<Graphics>()) g->Remove(this);
}

void TrailRenderer::Record(float dt) {
  clock_ += std::max(dt, 0.0f);
  // Points lie in order of birth, so expiry stops at the first one still young enough.
  while (count_ > 0 && clock_ - points_[first_].born >= settings_.time) {
    first_ = (first_ + 1) % points_.size();
    --count_;
  }
  if (!emitting_) return;
  const Vec2 at = transform()->GetPosition().xy();
  if (count_ > 0 && Vec2::Distance(at, GetPoint(count_ - 1)) < settings_.minVertexDistance) return;
  // With capacity 4 and first_ at 3, dropping the oldest moves first_ to 0, and Slot(3) is then
  // the slot just freed.
  if (count_ == Capacity()) {
    first_ = (first_ + 1) % points_.size();
    --count_;
  }
  points_[Slot(count_)] = {at, clock_};
  ++count_;
}

float TrailRenderer::SortDepth() const { return transform()->GetPosition().z; }
int TrailRenderer::DrawLayer() const { return gameObject()->GetLayer(); }

void TrailRenderer::Draw(Graphics& g, const View& view) {
  int n = 0;
  for (int i = 0; i < count_; ++i) strip_[n++] = {GetPoint(i), GetPointAge(i)};
  // While emitting, the ribbon reaches the object itself, not just its last recorded point.
  if (emitting_) {
    const Vec2 at = transform()->GetPosition().xy();
    if (n == 0 || Vec2::Distance(at, strip_[n - 1].position) > 1e-4f) strip_[n++] = {at, 0};
  }
  if (n < 2) return;

  // Only guards the division below against a lifetime of zero or less.
  const float life = settings_.time > 0 ? settings_.time : 1.0f;
  Vec2 normal{0, 1};
  for (int i = 0; i < n; ++i) {
    const Vec2 ahead = strip_[std::min(i + 1, n - 1)].position;
    const Vec2 behind = strip_[std::max(i - 1, 0)].position;
    const Vec2 along = (ahead - behind).Normalized();
    if (along.SqrLength() > 0) normal = {-along.y, along.x};  // a repeated point keeps the last normal
    const float u = Mathf::Clamp01(strip_[i].age / life);
    const float width = Mathf::LerpUnclamped(settings_.widthStart, settings_.widthEnd, u) * settings_.widthCurve.Evaluate(u);
    const Color c = settings_.color.Evaluate(u);
    const Vec2 side = normal * (width * 0.5f);
    vertices_[static_cast<size_t>(i) * 2] = {view.worldToPixels.Apply(strip_[i].position + side), c, {0, 0}};
    vertices_[static_cast<size_t>(i) * 2 + 1] = {view.worldToPixels.Apply(strip_[i].position - side), c, {0, 1}};
  }
  g.DrawGeometry(nullptr, vertices_.data(), n * 2, indices_.data(), (n - 1) * 6);
}

}  // namespace engine
