/*
 * Lets the renderer draw chosen layers at this element's place, using a borrowed camera's view.
 * Draw passes the element itself as the camera source, and the renderer can then ask BuildView for
 * the view.
 */
#include "engine/ui/WorldLayerView.h"

namespace engine {

void WorldLayerView::SetView(Camera* camera, uint32_t layerMask) {
  camera_ = camera;
  mask_ = layerMask;
  // Clears just these bits: 0b0111 without 0b0100 leaves 0b0011.
  if (camera) camera->SetCullingMask(camera->GetCullingMask() & ~layerMask);
}

void WorldLayerView::Draw(const UiDrawContext& ctx, float /*alpha*/) {
  const Camera* camera = camera_.Get();
  if (ctx.graphics && camera && camera->IsActiveAndEnabled() && mask_ != 0) ctx.graphics->DrawThrough(*this);
}

int WorldLayerView::CameraDepth() const {
  const Camera* camera = camera_.Get();
  return camera ? camera->GetDepth() : 0;
}

bool WorldLayerView::BuildView(int outputWidth, int outputHeight, View& view) const {
  const Camera* camera = camera_.Get();
  if (!camera || !camera->BuildView(outputWidth, outputHeight, view)) return false;
  view.cullingMask = mask_;
  return true;
}

}  // namespace engine
