// Fits the camera on its object to screens narrower than the 9:16 the floors are drawn
// for: either black bars above and below (Rect) or a taller view of the same width (Scale).
// A desktop window can change shape at any time, so it fits again when the output does.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace ZarvoGames {

class RatioFitter : public engine::Component {
 public:
  enum class AdjustMethod { Rect = 0, Scale = 1 };

  static constexpr float kDesignAspect = 0.5625f;      // 9:16
  static constexpr float kDesignOrthographicSize = 5.12f;
  static constexpr float kDesignHalfWidth = 2.88f;     // 5.12 x 9 / 16

  AdjustMethod Method = AdjustMethod::Scale;

  // The camera's view for a screen of the given aspect (width / height).
  static engine::Rect ViewportFor(float aspect);
  static float OrthographicSizeFor(float aspect);

  void AdjustCamera();
  void AdjustCameraRect();
  void AdjustCameraSize();

  void Start() override { AdjustCamera(); }
  void LateUpdate() override;

 private:
  engine::Camera* GetCamera() const;
  float ScreenAspect();

  int width_ = 0, height_ = 0;  // the output the camera was last fitted to
};

}  // namespace ZarvoGames
