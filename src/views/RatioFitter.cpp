/*
 * Fits the camera on this object to the screen's shape, by shrinking its viewport or changing its
 * orthographic size as Method selects. ScreenAspect stores the size it measured, and LateUpdate
 * refits when the screen no longer matches it.
 */
#include "views/RatioFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace ZarvoGames {

engine::Rect RatioFitter::ViewportFor(float aspect) {
  if (aspect > kDesignAspect) return {0, 0, 1, 1};
  // A screen at 0.8 of the design aspect gives c = 0.8 and the rect {0, 0.1, 1, 0.8}: full width,
  // with equal bands above and below.
  const float c = aspect / kDesignAspect;
  if (c < 1) return {0, (1 - c) / 2, 1, c};
  return {0, 0, 1, 1};
}

float RatioFitter::OrthographicSizeFor(float aspect) {
  // Wider screens keep the floor's full height (the sides show a little past the walls);
  // narrower ones keep its width, so the belt, machine and products stay in view.
  if (aspect > kDesignAspect || aspect <= 0) return kDesignOrthographicSize;
  // Size times aspect stays equal to the design half width, so half the aspect doubles the size.
  // The check above also keeps zero out of this division.
  return kDesignHalfWidth / aspect;
}

engine::Camera* RatioFitter::GetCamera() const { return gameObject()->GetComponent<engine::Camera>(); }

float RatioFitter::ScreenAspect() {
  const engine::Graphics* g = world().FindService<engine::Graphics>();
  width_ = g && g->Width() > 0 ? g->Width() : 1080;
  height_ = g && g->Height() > 0 ? g->Height() : 1920;
  return static_cast<float>(width_) / static_cast<float>(height_);
}

void RatioFitter::AdjustCamera() {
  if (Method == AdjustMethod::Rect)
    AdjustCameraRect();
  else
    AdjustCameraSize();
}

void RatioFitter::AdjustCameraRect() {
  engine::Camera* cam = GetCamera();
  if (!cam) return engine::Log::Warning("RatioFitter: no camera on %s", gameObject()->GetName().c_str());
  cam->SetViewportRect(ViewportFor(ScreenAspect()));
}

void RatioFitter::AdjustCameraSize() {
  engine::Camera* cam = GetCamera();
  if (!cam) return engine::Log::Warning("RatioFitter: no camera on %s", gameObject()->GetName().c_str());
  cam->SetOrthographicSize(OrthographicSizeFor(ScreenAspect()));
}

void RatioFitter::LateUpdate() {
  const engine::Graphics* g = world().FindService<engine::Graphics>();
  // Without this return, an unknown screen size would never match the fallback 1080 by 1920 and
  // the camera would be refitted every frame.
  if (!g || g->Width() <= 0 || g->Height() <= 0) return;
  if (g->Width() != width_ || g->Height() != height_) AdjustCamera();
}

}  // namespace ZarvoGames
