/*
 * Draws a text block as one textured quad in the world, rendered at about the pixel size it has on
 * screen. Draw derives that size from the font size, camera and object scale, scales the style to
 * match and hands it to the block. LocalQuad then converts the block's pixels back to world units
 * through renderedSize_, which GetBounds also relies on between draws.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The nearest of the sizes 2^(k/8) pixels.
float SnapPixelSize(float pixels) {
  // Rounds in eighths of a power of two, then to whole pixels: 20 has log2 4.32, which snaps to
  // 4.375, or 20.7, and so becomes 21.
  float step = std::round(std::log2(pixels) * 8.0f) / 8.0f;
  return std::max(1.0f, std::round(std::exp2(step)));
}
}  // namespace

void TextMesh::OnEnable() { world().Service<Graphics>().Add(static_cast<WorldDrawable*>(this)); }
void TextMesh::OnDisable() { world().Service<Graphics>().Remove(static_cast<WorldDrawable*>(this)); }

float TextMesh::SortDepth() const { return transform()->GetPosition().z; }
int TextMesh::DrawLayer() const { return gameObject()->GetLayer(); }

void TextMesh::LocalQuad(Vec2& lo, Vec2& hi) const {
  // One rendered font size spans fontSize_ units: a block 84 by 42 pixels rendered at 21 with font
  // size 0.5 measures 2 by 1. Before the first render the size is zero, which also avoids dividing
  // by zero.
  Vec2 size = renderedSize_ > 0 ? block_.Size() * (fontSize_ / renderedSize_) : Vec2{};
  float x = style_.align == TextAlign::Left ? 0 : style_.align == TextAlign::Center ? -size.x * 0.5f : -size.x;
  float y = style_.valign == TextVAlign::Bottom ? 0 : style_.valign == TextVAlign::Middle ? -size.y * 0.5f : -size.y;
  lo = {x, y};
  hi = lo + size;
}

Bounds TextMesh::GetBounds() const {
  Vec2 lo, hi;
  LocalQuad(lo, hi);
  const Affine& m = transform()->LocalToWorld();
  Vec2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  return Bounds::FromCorners(corners, transform()->GetPosition().z);
}

void TextMesh::Draw(Graphics& g, const View& view) {
  if (text_.empty() || color_.a <= 0 || fontSize_ <= 0 || style_.size <= 0) return;
  const Affine& local = transform()->LocalToWorld();
  // The object's vertical scale (rotation aside) sets how tall the text shows.
  float scaleY = std::sqrt(local.c * local.c + local.d * local.d);
  float shown = fontSize_ * view.pixelsPerUnit * scaleY;
  if (shown < 1) return;
  float pixels = SnapPixelSize(shown);

  // Scales every pixel length of the style alike: a style of size 40 shown at 20 pixels gives k
  // 0.5 and halves an outline of 4 to 2.
  float k = pixels / style_.size;
  drawStyle_ = style_;
  drawStyle_.size = pixels;
  drawStyle_.maxWidth = style_.maxWidth * k;
  drawStyle_.outlineWidth = style_.outlineWidth * k;
  drawStyle_.shadowOffset = style_.shadowOffset * k;
  block_.Set(g, text_, drawStyle_, icon_);
  // Has to be set before LocalQuad, which divides the new block's size by it.
  renderedSize_ = pixels;
  if (!block_.GetTexture()) return;

  Vec2 lo, hi;
  LocalQuad(lo, hi);
  const Affine m = view.worldToPixels * local;
  const Vec2 uv = block_.UvMax();
  // Local y grows upwards but texture y downwards, so the lower corners take uv.y and the upper
  // ones 0.
  vertices_[0] = {m.Apply(lo), color_, {0, uv.y}};
  vertices_[1] = {m.Apply({hi.x, lo.y}), color_, {uv.x, uv.y}};
  vertices_[2] = {m.Apply(hi), color_, {uv.x, 0}};
  vertices_[3] = {m.Apply({lo.x, hi.y}), color_, {0, 0}};
  g.DrawGeometry(block_.GetTexture(), vertices_, 4, kQuadIndices, 6);
}

}  // namespace engine
