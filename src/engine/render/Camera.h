// An orthographic 2D camera: looks down the z axis from its object's position, shows
// 2 x orthographicSize world units of height in its viewport, and draws the world's
// drawables whose layer is in its culling mask. Cameras draw in ascending depth.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

class Camera : public Component, public CameraSource {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  // Half the visible height in world units.
  float GetOrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
  // Normalised to the output (0..1), origin bottom left.
  Rect GetViewportRect() const { return viewport_; }
  void SetViewportRect(Rect rect) { viewport_ = rect; }
  Color GetBackgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  bool GetClearBackground() const { return clear_; }
  void SetClearBackground(bool on) { clear_ = on; }
  int GetDepth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  uint32_t GetCullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

  // Width over height of the viewport in the renderer's output.
  float Aspect() const;
  // Screen points are output pixels, origin bottom left (as touches are); z is the distance
  // in front of the camera. Before the renderer starts, a 1080 x 1920 output is assumed.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world, int outputWidth, int outputHeight) const;
  Vec3 ScreenToWorldPoint(Vec3 screen, int outputWidth, int outputHeight) const;
  // World units per output pixel.
  float WorldUnitsPerPixel(int outputHeight) const;

  // The first enabled camera tagged "MainCamera" in the current world, else the first one.
  static Camera* Main();

  // CameraSource.
  int CameraDepth() const override { return depth_; }
  bool BuildView(int outputWidth, int outputHeight, View& view) const override;
  bool ClearsBackground() const override { return clear_; }
  Color Background() const override { return background_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Rect PixelViewport(int outputWidth, int outputHeight) const;  // origin bottom left
  void OutputSize(int& width, int& height) const;

  float orthographicSize_ = 5.12f;
  Rect viewport_{0, 0, 1, 1};
  Color background_{0.1f, 0.1f, 0.12f, 1};
  bool clear_ = true;
  int depth_ = 0;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
