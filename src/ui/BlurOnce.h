// The backdrop of a popup that covers the game: after a short settle it shows a full-screen
// image behind the popup and switches the game cameras off, so the game is not drawn at all
// while the popup is open; the cameras come back when the backdrop is disabled.
//
// The renderer has no render targets, so there is no blurred snapshot of the game: the
// image is an opaque dimmed backdrop instead (opaque, because the cameras go off behind it).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace ZarvoGames::Popup {

class BlurOnce : public engine::Component {
 public:
  static constexpr float kCaptureDelay = 0.1f;

  // Set in the scene.
  std::vector<engine::Ref<engine::Camera>> cameraList;
  engine::Ref<engine::Image> image;
  engine::Color backdropColor{0.08f, 0.08f, 0.1f, 1.0f};
  float waitTime = 0.3f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Capture();
  engine::RoutineId capture_ = 0;
};

}  // namespace ZarvoGames::Popup
