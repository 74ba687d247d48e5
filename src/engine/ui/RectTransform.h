// A UI rectangle placed against its parent's rectangle by anchors, pivot, anchored position
// and size. The object's Transform local position is kept at the pivot point, so anything that
// moves, scales or turns the Transform (tweens) moves the UI element too: a moved Transform reads
// back as a changed anchored position.
//
// Units are canvas units (1080 x 1920 reference), y up. GetRect() is in the object's own space,
// with the pivot at the origin.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  // A game object with a rect transform, under the given parent.
  static RectTransform* Create(World& world, std::string name, Transform* parent = nullptr);
  static RectTransform* Create(World& world, std::string name, RectTransform* parent);
  // The object's rect transform, added when it has none.
  static RectTransform* Ensure(GameObject* go);

  Vec2 GetAnchorMin() const { return anchorMin_; }
  Vec2 GetAnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
  void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 GetPivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 GetAnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 GetSizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s);
  // Corners relative to the anchors: lower left and upper right.
  Vec2 GetOffsetMin() const;
  Vec2 GetOffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size on one axis (0 = x, 1 = y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors over the whole parent with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  Rect GetRect() const { return rect_; }
  Vec2 GetSize() const { return {rect_.w, rect_.h}; }
  // Canvas-space corners: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vec2 out[4]) const;
  // The centre of the rect in output pixels, origin bottom left; false without a canvas.
  bool GetScreenCenter(Vec2& screenPixels) const;
  // A point in output pixels (origin bottom left) in this rect's own space; false when the
  // rect has no canvas or is flattened to nothing (scale 0, turned edge-on).
  bool ScreenToLocal(Vec2 screenPixels, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screenPixels) const;

  // The canvas this rect is drawn by (the nearest one above), or null.
  Canvas* GetCanvas() const;
  RectTransform* GetParentRect() const;

  // Recomputes the rect and the Transform position from the parent's rect; children follow
  // when the size or pivot changes. Setters call it; the layout queue calls it for objects
  // whose parent changed. A new size, or a new place under a layout group, marks the layout.
  void Relayout();
  // True when the Transform's parent differs from the one the rect was laid out against.
  bool ParentChanged() const;

  void Awake() override { Relayout(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void OnTransformChildrenChanged() override;

 private:
  friend class LayoutQueue;
  void MarkLayout(GameObject* go) const;
  void RelayoutChildren();
  void Absorb();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchored_;
  Vec2 sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  Vec2 ref_;      // the anchor reference point in the parent's space
  Vec2 written_;  // the local position last written to the Transform
  const Transform* parent_ = nullptr;
  bool laidOut_ = false;
  bool queued_ = false;  // in the layout queue as a root
};

}  // namespace engine
