// Drags the object it sits on (usually a camera) across a piece of 2D content: the finger
// moves it, a fling keeps it going and slowing, and past either end it gives way like a
// rubber band and springs back on release.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"

namespace ZarvoGames {

class GenericScroller : public ZGBehaviour {
 public:
  // One frame's touch readings; Update takes them from the input manager.
  struct TouchFrame {
    bool touching = false;
    bool touchUp = false;
    engine::Vec2 dragDelta;  // screen pixels
  };

  engine::Ref<engine::Transform> contentParent;  // this object's transform when not set
  bool scrollX = false, scrollY = true;
  bool reverseX = false, reverseY = false;
  float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
  float horizontalOvershoot = 30;  // screen pixels past an end
  float verticalOvershoot = 300;
  float momentumDiminishSpeed = 1;
  float overshootDiminishSpeed = 1;

  // 0 .. 1 along the travel (0 = left, top); outside while overshooting.
  float HorizontalT = 0, VerticalT = 0;

  bool ScrollEnabled() const { return scrollEnabled; }
  void SetScrollEnabled(bool on);

  float ContentWidth() const { return contentWidth_; }
  float ContentHeight() const { return contentHeight_; }
  float ContentLeft() const { return contentLeft_; }
  float ContentRight() const { return contentRight_; }
  float ContentTop() const { return contentTop_; }
  float ContentBottom() const { return contentBottom_; }
  engine::Rect GetRect() const { return {contentLeft_, contentBottom_, contentWidth_, contentHeight_}; }
  float ScreenToWorldUnit() const { return screenToWorldUnit; }
  engine::Vec2 Momentum() const { return {horizontalMomentum, verticalMomentum}; }

  // Once: the screen's scale through the main camera, then the content's size.
  void Initialize();
  // The box around every renderer under the content root (particles left out).
  void CalculateContentSize();
  void ResetMomentums();

  void Start() override { Initialize(); }
  void Update() override;
  // One frame of scrolling with the given readings and frame time.
  void Scroll(const TouchFrame& touch, float dt);

 private:
  // Moves t by step, giving way past the ends; returns the new t.
  static float Advance(float t, float step, float limit);
  static float Toward(float from, float to, float fraction);

  bool scrollEnabled = true;
  engine::Vec2 screenTopRight, screenBottomLeft;
  float screenToWorldUnit = 1;
  float horizontalMomentum = 0, verticalMomentum = 0;
  float horizontalTouchMomentum = 0, verticalTouchMomentum = 0;
  engine::Bounds lastCalculatedBounds;
  float contentWidth_ = 0, contentHeight_ = 0;
  float contentLeft_ = 0, contentRight_ = 0, contentTop_ = 0, contentBottom_ = 0;
  bool isInitialized = false;
};

}  // namespace ZarvoGames
