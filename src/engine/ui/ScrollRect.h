// A scroll view: drags its content inside a viewport (clipped by a RectMask the view adds),
// keeps moving after release with a decaying velocity, and pulls back elastically when
// dragged past an end. Drags that begin on a button inside still scroll: the event system
// hands the finger to the scroll view once it passes the drag threshold and the button gets
// no click.
//
// Runs on unscaled time: pausing the game does not freeze its menus.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {


class ScrollRect : public Component, public DragHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  RectTransform* GetContent() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // Defaults to the scroll view's own rect.
  RectTransform* GetViewport() const;
  void SetViewport(RectTransform* viewport);
  void SetHorizontal(bool on) { horizontal_ = on; }
  void SetVertical(bool on) { vertical_ = on; }
  bool IsHorizontal() const { return horizontal_; }
  bool IsVertical() const { return vertical_; }
  void SetMovement(Movement m) { movement_ = m; }
  // Seconds the elastic pull-back takes, roughly.
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the velocity left after one second.
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  float GetDecelerationRate() const { return decelerationRate_; }

  // Canvas units per second, in the viewport's space.
  Vec2 GetVelocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // 0..1 along each axis: 0 shows the left / bottom end, 1 the right / top end.
  Vec2 GetNormalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  Event<Vec2>& OnValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
  };
  bool UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  Movement movement_ = Movement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  Bounds view_;
  Bounds contentBounds_;
  Bounds prevView_;
  Bounds prevContent_;
  bool hasPrev_ = false;
  Event<Vec2> onValueChanged_;
};

}  // namespace engine
