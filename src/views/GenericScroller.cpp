/*
 * Turns finger drags into a position along the content. Each frame Update hands the touch readings
 * to Scroll, which chooses a momentum in pixels per frame, converts it to a share of the travel,
 * moves HorizontalT and VerticalT by it through Advance, and places the object from those two
 * values. Initialize comes first, because it measures the pixel scale and the content box that
 * Scroll works with. The box is kept, not measured each frame, so CalculateContentSize must be
 * called again when the content changes.
 */
#include "views/GenericScroller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "simulation/input/InputManager.h"

namespace ZarvoGames {

namespace {
constexpr float kMomentumStop = 0.1f;    // pixels per frame
constexpr float kTouchMomentumEase = 10;  // how fast a fling forgets an old, stronger drag
}  // namespace

// Clearing the momentums keeps an old fling from resuming when scrolling is enabled again.
void GenericScroller::SetScrollEnabled(bool on) {
  scrollEnabled = on;
  ResetMomentums();
  horizontalTouchMomentum = verticalTouchMomentum = 0;
}

void GenericScroller::ResetMomentums() {
  horizontalMomentum = verticalMomentum = 0;
  horizontalTouchMomentum = verticalTouchMomentum = 0;
}

void GenericScroller::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  if (const engine::Camera* cam = engine::Camera::Main()) {
    const engine::Graphics* g = world().FindService<engine::Graphics>();
    const int w = g && g->Width() > 0 ? g->Width() : 1080;
    const int h = g && g->Height() > 0 ? g->Height() : 1920;
    const engine::Vec3 tr = cam->ScreenToWorldPoint({static_cast<float>(w), static_cast<float>(h), 0}, w, h);
    const engine::Vec3 bl = cam->ScreenToWorldPoint({0, 0, 0}, w, h);
    screenTopRight = {tr.x, tr.y};
    screenBottomLeft = {bl.x, bl.y};
    // Measured across the width but used for both axes; without a main camera it keeps its default
    // of 1.
    screenToWorldUnit = (tr.x - bl.x) / static_cast<float>(w);
  }
  CalculateContentSize();
}

void GenericScroller::CalculateContentSize() {
  const engine::Transform* root = contentParent ? contentParent.Get() : transform();
  const engine::Vec3 p = root->GetPosition();
  // The box starts as a point at the root, so the root's position is part of the content even when
  // no renderer is near it, and an empty root gives size zero.
  engine::Bounds box{p, {0, 0, 0}};
  std::vector<engine::SpriteRenderer*> sprites;
  root->gameObject()->GetComponentsInChildren(sprites);
  for (const engine::SpriteRenderer* sr : sprites) box.Encapsulate(sr->GetBounds());
  std::vector<engine::TextMesh*> texts;
  root->gameObject()->GetComponentsInChildren(texts);
  for (const engine::TextMesh* tm : texts) box.Encapsulate(tm->GetBounds());
  lastCalculatedBounds = box;
  contentWidth_ = box.extents.x * 2;
  contentHeight_ = box.extents.y * 2;
  contentLeft_ = box.center.x - box.extents.x;
  contentRight_ = box.center.x + box.extents.x;
  contentTop_ = box.center.y + box.extents.y;
  contentBottom_ = box.center.y - box.extents.y;
  ResetMomentums();
}

void GenericScroller::Update() {
  if (!scrollEnabled) return;
  const TouchFrame touch{InputManager::ScreenTouching(), InputManager::ScreenTouchUp(), InputManager::DragDelta()};
  Scroll(touch, TimeManager::DeltaTime());
}

// The clamp makes a very long frame land on the target instead of jumping past it.
float GenericScroller::Toward(float from, float to, float fraction) {
  return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

// Past an end the step shrinks in proportion to how far out it would land. With limit 0.1, t 1 and
// step 0.05, next is 1.05, the factor is 0.5 and the result 1.025; a step reaching 1.1 or more
// gets factor 0. Without a limit, a step that would cross an end is refused whole.
float GenericScroller::Advance(float t, float step, float limit) {
  const float next = t + step;
  float factor = 1;
  if (limit <= 0) {
    factor = next < 0 || next > 1 ? 0 : 1;
  } else if (next < 0) {
    factor = std::clamp(1 - (-next) / limit, 0.0f, 1.0f);
  } else if (next > 1) {
    factor = std::clamp(1 - (next - 1) / limit, 0.0f, 1.0f);
  }
  return t + step * factor;
}

void GenericScroller::Scroll(const TouchFrame& touch, float dt) {
  if (!scrollEnabled) return;
  if (touch.touching) {
    horizontalMomentum = reverseX ? -touch.dragDelta.x : touch.dragDelta.x;
    verticalMomentum = reverseY ? -touch.dragDelta.y : touch.dragDelta.y;
    // A stronger drag is taken at once, a weaker one only approached. At 60 frames a second a drag
    // falling from 30 pixels to 0 leaves 25 after one frame, so a finger that slows just before
    // lifting still flings.
    auto follow = [dt](float& touchMomentum, float momentum) {
      if (std::fabs(touchMomentum) <= std::fabs(momentum))
        touchMomentum = momentum;
      else
        touchMomentum = Toward(touchMomentum, momentum, kTouchMomentumEase * dt);
    };
    follow(horizontalTouchMomentum, horizontalMomentum);
    follow(verticalTouchMomentum, verticalMomentum);
  } else if (touch.touchUp) {
    horizontalMomentum = horizontalTouchMomentum;
    verticalMomentum = verticalTouchMomentum;
    horizontalTouchMomentum = verticalTouchMomentum = 0;
  } else {
    auto fade = [&](float& m) {
      m = Toward(m, 0, momentumDiminishSpeed * dt);
      // Fading by a fraction only creeps towards zero, so the rest is cut off here.
      if (std::fabs(m) < kMomentumStop) m = 0;
    };
    fade(horizontalMomentum);
    fade(verticalMomentum);
  }

  auto move = [&](float& t, float momentum, float travel, float overshoot) {
    // Content no longer than the padding leaves nothing to travel: the view stays put.
    if (travel <= 0) return;
    // Pixels become a share of the travel: 50 pixels at 0.01 units each over a travel of 10 units
    // is a step of 0.05.
    const float step = momentum * screenToWorldUnit / travel;
    const float limit = screenToWorldUnit * overshoot / travel;
    t = Advance(t, step, limit);
    // The spring back waits for release; while the finger is down it would pull against the drag.
    if (!touch.touching) {
      if (t < 0) t = Toward(t, 0, overshootDiminishSpeed * dt);
      if (t > 1) t = Toward(t, 1, overshootDiminishSpeed * dt);
    }
  };
  if (scrollX) move(HorizontalT, horizontalMomentum, contentWidth_ - paddingLeft - paddingRight, horizontalOvershoot);
  if (scrollY) move(VerticalT, verticalMomentum, contentHeight_ - paddingTop - paddingBottom, verticalOvershoot);

  engine::Vec3 p = transform()->GetPosition();
  if (scrollX) {
    const float from = contentLeft_ + paddingLeft, to = contentRight_ - paddingRight;
    p.x = from + (to - from) * HorizontalT;
  }
  if (scrollY) {
    // Runs from top to bottom, so a growing VerticalT lowers the object.
    const float from = contentTop_ - paddingTop, to = contentBottom_ + paddingBottom;
    p.y = from + (to - from) * VerticalT;
  }
  transform()->SetPosition(p);
}

}  // namespace ZarvoGames
