// A sprite (or a plain colour without one) in a rect: simple, nine-sliced, or filled
// horizontally, vertically or radially (360 degrees) up to a fill amount.
//
// Sprite pixels map to canvas units at 100 pixels per unit (the sprite's own pixels per unit
// and the multiplier scale it), so native sizes and slice borders follow the art.
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutProvider.h"

namespace engine {

class Image : public Graphic, public LayoutProvider {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left.
  static constexpr float kReferencePixelsPerUnit = 100;

  Image() : Graphic(true) {}

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* s);
  Type GetType() const { return type_; }
  void SetType(Type t);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool IsFillClockwise() const { return clockwise_; }
  void SetFillClockwise(bool on);
  bool PreservesAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  float GetPixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void SetPixelsPerUnitMultiplier(float m);

  // The sprite's size in canvas units.
  Vec2 GetNativeSize() const;
  // Sizes the rect to the sprite (anchors joined at the lower one).
  void SetNativeSize();

  float GetPreferredSize(int axis) const override;
  const Texture* GetTexture() const override { return sprite_ ? sprite_->texture : nullptr; }

 protected:
  void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) override;

 private:
  float CanvasUnitsPerSpritePixel() const;
  Rect DrawRect(const Rect& r) const;
  void BuildSimple(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const;
  void BuildSliced(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const;
  void BuildLinearFill(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const;
  void BuildRadialFill(const Rect& r, std::vector<Vertex>& v, std::vector<int>& idx) const;

  const Sprite* sprite_ = nullptr;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool clockwise_ = true;
  bool preserveAspect_ = false;
  float ppuMultiplier_ = 1;
};

}  // namespace engine
