// The backdrop of a popup that covers the game: after a short settle it takes one blurred,
// half-resolution snapshot of the game cameras (the world, not the UI), shows it on the
// image behind the popup, and 0.3 s later switches the game cameras off, so the game is not
// drawn at all while the popup is open; the cameras come back when the backdrop is disabled.
//
// Every backdrop shares one snapshot sprite, so popups opening and closing again and again
// keep a single texture. Without a renderer the image falls back to an opaque dimmed colour.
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
  static constexpr float kCaptureScale = 0.5f;
  static constexpr const char* kSnapshotSprite = "ui/popup-backdrop-snapshot";

  // Set in the scene.
  std::vector<engine::Ref<engine::Camera>> cameraList;
  engine::Ref<engine::Image> image;
  // Box radius of the blur as a share of the snapshot's height (three passes).
  float blurRadius = 0.01f;
  // Multiplied into the snapshot: a little darker, so the popup reads well over it.
  engine::Color snapshotTint{0.7f, 0.7f, 0.74f, 1.0f};
  // Shown instead when no snapshot can be taken (opaque: the cameras go off behind it).
  engine::Color backdropColor{0.08f, 0.08f, 0.1f, 1.0f};
  float waitTime = 0.3f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Capture();
  // Puts the blurred snapshot on the image; false when there is no renderer or it failed.
  bool ShowSnapshot();
  engine::RoutineId capture_ = 0;
};

}  // namespace ZarvoGames::Popup
