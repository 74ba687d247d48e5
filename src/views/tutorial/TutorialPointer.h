// A hand that points at a UI object while it is shown: it finds its target when it is shown
// (the row to tap may depend on the data) and stays over it, offset, every frame, bobbing on
// unscaled time so it moves while the game is frozen too. It takes no touches.
#pragma once
#include <functional>

#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace ZarvoGames::Tutorial {

class TutorialPointer : public ZGBehaviour {
 public:
  std::function<engine::RectTransform*()> findTarget;  // asked each time the hand is shown
  engine::Vec2 offset;  // canvas units from the target's centre
  float bobDistance = 24, bobTime = 0.45f;

  engine::RectTransform* Target() const { return target.Get(); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Follow();

  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> hand;  // the child that bobs
};

}  // namespace ZarvoGames::Tutorial
