// The root of a UI tree: lays out and draws its subtree over the world (an overlay of the
// renderer), in hierarchy order: children over their parents, later siblings over earlier.
//
// Scaling: the 1080 x 1920 reference area always fits the output ("expand"): one canvas unit
// is min(width / 1080, height / 1920) pixels and the canvas is the whole output measured in
// those units, so it is 1080 wide or 1920 high and longer on the other axis. Stretch anchors
// therefore fill any aspect, and nothing laid out inside the reference area is ever cut off.
// SetScaleMode(Match, m) blends the width and height ratios in log space instead
// (0 = match width, 1 = match height).
//
// Canvas space is the space of the canvas's Transform parent (world space for a root canvas,
// the usual case) with the origin at the canvas's lower left corner and y up. Screen points
// are output pixels with the origin at the bottom left, as Input reports touches.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

class Canvas : public Component, public OverlayDrawable {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  enum class ScaleMode { Expand, Match };

  void SetScaleMode(ScaleMode mode, float match = 0.5f);
  int GetSortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // Output pixels per canvas unit, and the canvas size in canvas units.
  float GetScale() const { return scale_; }
  Vec2 GetSize() const { return size_; }
  RectTransform* GetRectTransform() const;

  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scale_; }
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scale_; }
  Vec2 WorldToCanvas(Vec2 world) const;
  Vec2 CanvasToWorld(Vec2 canvas) const;
  Vec2 WorldToScreen(Vec2 world) const { return CanvasToScreen(WorldToCanvas(world)); }
  Vec2 ScreenToWorld(Vec2 screen) const { return CanvasToWorld(ScreenToCanvas(screen)); }

  // Where to touch a UI object: the centre of its rect in output pixels, origin bottom left.
  // False when the object has no rect or canvas or is not active.
  static bool UiScreenCenter(const GameObject* go, Vec2& screenPixels);

  // Follows the output size (a new size lays out the whole tree), then lays out what changed
  // since the last run (LayoutQueue). Runs every frame after every LateUpdate; call it to see
  // the layout of this frame at once.
  void UpdateLayout();
  // The topmost touch target of this canvas under a screen point, or null.
  GameObject* Raycast(Vec2 screenPixels) const;

  int ExecutionOrder() const override { return 100000; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { UpdateLayout(); }
  int OverlayOrder() const override { return sortOrder_; }
  void DrawOverlay(Graphics& g) override;

 private:
  bool RefreshScale();
  void DrawTree(Transform* t, const UiDrawContext& ctx, float alpha, const Rect* clip);
  GameObject* RaycastTree(Transform* t, Vec2 world, Vec2 screen, bool blocks) const;
  Rect PixelBounds(const RectTransform& rt, const UiDrawContext& ctx) const;

  ScaleMode mode_ = ScaleMode::Expand;
  float match_ = 0.5f;
  int sortOrder_ = 0;
  float scale_ = 1;
  Vec2 size_{kReferenceWidth, kReferenceHeight};
  Vec2 output_;
  bool registered_ = false;
  bool laidOut_ = false;  // the whole tree once, at the first layout
};

}  // namespace engine
