// Text in the world. The style is designed at style.size pixels; the text is drawn so one
// font size spans fontSize world units, and it is rendered at the pixel size it shows at
// through the camera (outline, shadow and wrap width scale with it), so it stays crisp.
// Sizes snap to steps of about 9 % so a pulsing scale does not redraw every frame.
// The colour is a vertex tint over the baked style colours: fades and tints never redraw.
// (Seen by two cameras of different zoom, it redraws for each: keep world text to one.)
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Graphics.h"
#include "engine/render/Text.h"

namespace engine {

class TextMesh : public Component, public WorldDrawable {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text) { text_.assign(text); }
  const TextStyle& GetStyle() const { return style_; }
  void SetStyle(const TextStyle& style) { style_ = style; }
  // World units of one font size (roughly a line's height).
  float GetFontSize() const { return fontSize_; }
  void SetFontSize(float worldUnits) { fontSize_ = worldUnits; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  // The sprite shown for <sprite=0>.
  void SetIcon(const Sprite* icon) { icon_ = icon; }
  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The text's world box as last drawn (a point at the object before the first draw).
  Bounds GetBounds() const;
  // The pixel size the text was last rendered at, 0 before.
  float RenderedPixelSize() const { return renderedSize_; }
  const TextBlock& Block() const { return block_; }

  // WorldDrawable.
  int SortingOrder() const override { return sortingOrder_; }
  float SortDepth() const override;
  int DrawLayer() const override;
  void Draw(Graphics& g, const View& view) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The drawn quad in local units, placed by the style's alignment about the origin.
  void LocalQuad(Vec2& lo, Vec2& hi) const;

  std::string text_;
  TextStyle style_;
  TextStyle drawStyle_;
  float fontSize_ = 0.5f;
  Color color_ = Color::White();
  const Sprite* icon_ = nullptr;
  int sortingOrder_ = 0;
  float renderedSize_ = 0;
  TextBlock block_;
  Vertex vertices_[4];
};

}  // namespace engine
