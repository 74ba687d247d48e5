// Draws a sprite with its object's full world placement (position, rotation, scale) about
// the sprite's pivot. Simple draws the sprite at its own size; Sliced draws it at 'size'
// world units, stretching only the middle of its nine-slice border so the corners keep
// their shape. Drawn by sorting order, then farther z first.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Graphics.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Component, public WorldDrawable {
 public:
  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite);
  // By name from the world's SpriteLibrary; false (and no sprite) when there is none.
  bool SetSprite(std::string_view name);

  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool GetFlipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool GetFlipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  SpriteDrawMode GetDrawMode() const { return drawMode_; }
  // Switching to Sliced without a size takes the sprite's own size.
  void SetDrawMode(SpriteDrawMode mode);
  // World units before the object's scale: the sprite's own size when Simple.
  Vec2 GetSize() const;
  void SetSize(Vec2 size) { size_ = size; }

  // The world box around the drawn quad, after scale and rotation.
  Bounds GetBounds() const;

  // WorldDrawable.
  int SortingOrder() const override { return sortingOrder_; }
  float SortDepth() const override;
  int DrawLayer() const override;
  void Draw(Graphics& g, const View& view) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The quad in local units: lower-left and upper-right corners (flips swap them).
  void LocalQuad(Vec2& lo, Vec2& hi) const;

  const Sprite* sprite_ = nullptr;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vec2 size_;
  Vertex vertices_[16];
};

}  // namespace engine
