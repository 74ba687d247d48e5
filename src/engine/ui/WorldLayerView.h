// A UI element that shows the world's drawables on some layers through a camera, drawn where
// the element stands in its canvas: over the UI before it, under the UI after it. Floating
// texts over a side column of buttons yet under the popups are drawn so.
//
// SetView takes those layers off the camera's own culling mask, so they are drawn once, here.
// Nothing is drawn while the camera is switched off; canvas groups and masks do not reach the
// world's drawables. It hands the renderer the camera's view as its own (it is not a camera
// the renderer draws by itself).
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace engine {

class WorldLayerView : public Graphic, public CameraSource {
 public:
  WorldLayerView() : Graphic(false) {}

  void SetView(Camera* camera, uint32_t layerMask);
  Camera* GetCamera() const { return camera_.Get(); }
  uint32_t GetLayerMask() const { return mask_; }

  const Texture* GetTexture() const override { return nullptr; }
  void Draw(const UiDrawContext& ctx, float alpha) override;

  // CameraSource: the camera's view, with this element's layers only.
  int CameraDepth() const override;
  bool BuildView(int outputWidth, int outputHeight, View& view) const override;
  bool ClearsBackground() const override { return false; }

 protected:
  void BuildMesh(std::vector<Vertex>&, std::vector<int>&) override {}

 private:
  Ref<Camera> camera_;
  uint32_t mask_ = 0;
};

}  // namespace engine
