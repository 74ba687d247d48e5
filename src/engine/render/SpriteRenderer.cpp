/*
 * Turns a sprite, its pivot, flips and size into triangles in output pixels. The component is
 * registered with Graphics from OnEnable to OnDisable as a WorldDrawable. Draw and GetBounds both
 * start from LocalQuad, so the box matches what is drawn; Draw then maps the corners to pixels,
 * drops quads outside the viewport, and emits either 4 vertices or a 4 x 4 grid for the nine
 * slices.
 */
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Nine cells of a 4 x 4 vertex grid, row by row.
constexpr auto MakeSlicedIndices() {
  std::array<int, 54> idx{};
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Corners of the cell, counter-clockwise from its lower left. Row 1, column 2 gives a = 6, b
      // = 7, c = 11, d = 10, so the triangles 6 7 11 and 6 11 10.
      int a = row * 4 + col, b = a + 1, c = a + 5, d = a + 4;
      for (int v : {a, b, c, a, c, d}) idx[n++] = v;
    }
  return idx;
}
constexpr std::array<int, 54> kSlicedIndices = MakeSlicedIndices();

// Splits a length into [border, middle, border], shrinking both borders alike when they
// do not fit.
void Stops(float from, float to, float first, float last, float out[4]) {
  // A flipped quad runs from high to low, so the borders are measured along the sign of the
  // length. From 0 to 10 with borders 8 and 12, k is 0.5, the borders become 4 and 6, and the
  // stops are 0, 4, 4, 10: the middle vanishes and nothing overlaps.
  float length = to - from, sign = length < 0 ? -1.0f : 1.0f;
  float span = std::fabs(length);
  if (first + last > span && first + last > 0) {
    float k = span / (first + last);
    first *= k;
    last *= k;
  }
  out[0] = from;
  out[1] = from + sign * first;
  out[2] = to - sign * last;
  out[3] = to;
}
}  // namespace

void SpriteRenderer::OnEnable() { world().Service<Graphics>().Add(static_cast<WorldDrawable*>(this)); }
void SpriteRenderer::OnDisable() { world().Service<Graphics>().Remove(static_cast<WorldDrawable*>(this)); }

void SpriteRenderer::SetSprite(const Sprite* sprite) { sprite_ = sprite; }

bool SpriteRenderer::SetSprite(std::string_view name) {
  sprite_ = world().Service<SpriteLibrary>().Get(name);
  if (!sprite_)
    Log::Warning("'%s': no sprite '%.*s'", gameObject()->GetName().c_str(), static_cast<int>(name.size()), name.data());
  return sprite_ != nullptr;
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
  // Needs the sprite to be set before the switch; a size that was already given is kept.
  if (mode == SpriteDrawMode::Sliced && drawMode_ != mode && size_ == Vec2{} && sprite_) size_ = sprite_->SizeInUnits();
  drawMode_ = mode;
}

Vec2 SpriteRenderer::GetSize() const {
  if (drawMode_ == SpriteDrawMode::Simple) return sprite_ ? sprite_->SizeInUnits() : Vec2{};
  return size_;
}

float SpriteRenderer::SortDepth() const { return transform()->GetPosition().z; }
int SpriteRenderer::DrawLayer() const { return gameObject()->GetLayer(); }

// With pivot (0.25, 0) and size (2, 4) the quad runs from (-0.5, 0) to (1.5, 4). Flipping x gives
// 0.5 to -1.5, so lo.x may be greater than hi.x and callers must not rely on their order.
void SpriteRenderer::LocalQuad(Vec2& lo, Vec2& hi) const {
  Vec2 size = GetSize();
  Vec2 pivot = sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f};
  lo = {-pivot.x * size.x, -pivot.y * size.y};
  hi = lo + size;
  // A flip mirrors about the pivot, like a negative scale.
  if (flipX_) {
    lo.x = -lo.x;
    hi.x = -hi.x;
  }
  if (flipY_) {
    lo.y = -lo.y;
    hi.y = -hi.y;
  }
}

Bounds SpriteRenderer::GetBounds() const {
  Vec2 lo, hi;
  LocalQuad(lo, hi);
  const Affine& m = transform()->LocalToWorld();
  // Under rotation any corner can be the outermost, so two opposite ones would not do.
  Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  return Bounds::FromCorners(corners, transform()->GetPosition().z);
}

void SpriteRenderer::Draw(Graphics& g, const View& view) {
  if (!sprite_ || !sprite_->texture || color_.a <= 0) return;
  Vec2 lo, hi;
  LocalQuad(lo, hi);
  const Affine m = view.worldToPixels * transform()->LocalToWorld();

  // Skip what lies wholly outside the viewport.
  Vec2 c0 = m.Apply(lo), c1 = m.Apply({hi.x, lo.y}), c2 = m.Apply(hi), c3 = m.Apply({lo.x, hi.y});
  float minX = std::min({c0.x, c1.x, c2.x, c3.x}), maxX = std::max({c0.x, c1.x, c2.x, c3.x});
  float minY = std::min({c0.y, c1.y, c2.y, c3.y}), maxY = std::max({c0.y, c1.y, c2.y, c3.y});
  const Rect& vp = view.viewport;
  // Tests the box around the quad, so a rotated quad just off a viewport corner may still be
  // drawn, but a visible one is not dropped.
  if (maxX < vp.x || minX > vp.x + vp.w || maxY < vp.y || minY > vp.y + vp.h) return;

  const Sprite& s = *sprite_;
  const float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
  // Texture v runs top down; local y runs bottom up.
  const float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.w) / tw;
  const float vTop = s.rect.y / th, vBottom = (s.rect.y + s.rect.h) / th;

  // A borderless sprite in Sliced mode also lands here; its corners already come from the set
  // size, so it is stretched as a whole.
  if (drawMode_ == SpriteDrawMode::Simple || !s.HasBorder()) {
    vertices_[0] = {c0, color_, {u0, vBottom}};
    vertices_[1] = {c1, color_, {u1, vBottom}};
    vertices_[2] = {c2, color_, {u1, vTop}};
    vertices_[3] = {c3, color_, {u0, vTop}};
    g.DrawGeometry(s.texture, vertices_, 4, kQuadIndices, 6);
    return;
  }

  // Borders: pixels -> local units on the quad, and -> texture coordinates.
  float xs[4], ys[4];
  Stops(lo.x, hi.x, s.border[0] / s.pixelsPerUnit, s.border[2] / s.pixelsPerUnit, xs);
  Stops(lo.y, hi.y, s.border[1] / s.pixelsPerUnit, s.border[3] / s.pixelsPerUnit, ys);
  // Texture stops use the full borders even where Stops shrank them on the quad, so tight corners
  // are scaled down, not cropped. A 20 pixel border at 200 pixels per unit covers 0.1 units, and
  // 0.2 of a 100 pixel wide texture.
  const float us[4] = {u0, u0 + s.border[0] / tw, u1 - s.border[2] / tw, u1};
  const float vs[4] = {vBottom, vBottom - s.border[1] / th, vTop + s.border[3] / th, vTop};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      vertices_[row * 4 + col] = {m.Apply({xs[col], ys[row]}), color_, {us[col], vs[row]}};
  g.DrawGeometry(s.texture, vertices_, 16, kSlicedIndices.data(), 54);
}

}  // namespace engine
