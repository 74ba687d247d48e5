/*
 * Registers the camera with the renderer and the camera list while enabled, and converts between
 * world units, screen points and output pixels. The conversions start from PixelViewport and take
 * their scale from the viewport's height, so its width only decides how much is seen sideways.
 * Screen points have their origin at the bottom left, while BuildView makes a matrix for pixels
 * that run top down.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Cameras.h"

namespace engine {

void Camera::OnEnable() {
  world().Service<Graphics>().Add(this);
  world().Service<Cameras>().Add(this);
}

void Camera::OnDisable() {
  world().Service<Graphics>().Remove(this);
  world().Service<Cameras>().Remove(this);
}

Camera* Camera::Main() {
  World* w = World::CurrentOrNull();
  Cameras* cams = w ? w->FindService<Cameras>() : nullptr;
  return cams ? cams->Main() : nullptr;
}

void Camera::OutputSize(int& width, int& height) const {
  const Graphics* g = world().FindService<Graphics>();
  width = g && g->Width() > 0 ? g->Width() : 1080;
  height = g && g->Height() > 0 ? g->Height() : 1920;
}

Rect Camera::PixelViewport(int w, int h) const {
  // Clamped to the output, as a viewport partly off screen shows only its visible part.
  float x0 = std::clamp(viewport_.x, 0.0f, 1.0f), x1 = std::clamp(viewport_.x + viewport_.w, 0.0f, 1.0f);
  // A viewport with y = -0.25 and h = 0.5 becomes 0 to 0.25, and the view is then centred on that
  // visible quarter.
  float y0 = std::clamp(viewport_.y, 0.0f, 1.0f), y1 = std::clamp(viewport_.y + viewport_.h, 0.0f, 1.0f);
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::Aspect() const {
  int w, h;
  OutputSize(w, h);
  Rect vp = PixelViewport(w, h);
  return vp.h > 0 ? vp.w / vp.h : 1.0f;
}

float Camera::WorldUnitsPerPixel(int outputHeight) const {
  // Only the height is used, so the width of 1 has no effect.
  float h = PixelViewport(1, outputHeight).h;
  return h > 0 ? 2 * orthographicSize_ / h : 0;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int w, int h) const {
  Rect vp = PixelViewport(w, h);
  Vec3 cam = transform()->GetPosition();
  float ppu = vp.h / (2 * orthographicSize_);
  return {vp.x + vp.w * 0.5f + (world.x - cam.x) * ppu, vp.y + vp.h * 0.5f + (world.y - cam.y) * ppu, world.z - cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, int w, int h) const {
  Rect vp = PixelViewport(w, h);
  Vec3 cam = transform()->GetPosition();
  // An empty viewport gives scale 0, so every point maps to the camera's own x and y.
  float upp = vp.h > 0 ? 2 * orthographicSize_ / vp.h : 0;
  return {cam.x + (screen.x - vp.x - vp.w * 0.5f) * upp, cam.y + (screen.y - vp.y - vp.h * 0.5f) * upp,
          cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  int w, h;
  OutputSize(w, h);
  return WorldToScreenPoint(world, w, h);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  int w, h;
  OutputSize(w, h);
  return ScreenToWorldPoint(screen, w, h);
}

bool Camera::BuildView(int w, int h, View& view) const {
  Rect vp = PixelViewport(w, h);
  if (vp.w <= 0 || vp.h <= 0) return false;
  Vec3 cam = transform()->GetPosition();
  // At size 5.12 and a viewport 1920 pixels high this is 1920 / 10.24 = 187.5 pixels per unit.
  float ppu = vp.h / (2 * orthographicSize_);
  // Output pixels run top down; the viewport's bottom-left origin flips with them.
  float top = h - (vp.y + vp.h);
  view.viewport = {vp.x, top, vp.w, vp.h};
  view.pixelsPerUnit = ppu;
  view.cullingMask = cullingMask_;
  // The negative y scale turns world up into rows that run down; the offsets put the camera's
  // position at the viewport's centre.
  view.worldToPixels = {ppu, 0, 0, -ppu, vp.x + vp.w * 0.5f - cam.x * ppu, top + vp.h * 0.5f + cam.y * ppu};
  return true;
}

}  // namespace engine
