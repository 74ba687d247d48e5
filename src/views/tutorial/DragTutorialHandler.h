// A hint overlay (a hand showing a swipe and the like) that fades in and out with its canvas
// group, on unscaled time.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace ZarvoGames::Tutorial {

class DragTutorialHandler : public ZGBehaviour {
 public:
  static constexpr float kFadeTime = 0.5f;

  // Activates the object and fades it from transparent to opaque.
  void FadeIn();
  // Fades it out, then deactivates it.
  void FadeOut();

  engine::CanvasGroup* cg();

 private:
  engine::Ref<engine::CanvasGroup> _cg;
};

}  // namespace ZarvoGames::Tutorial
