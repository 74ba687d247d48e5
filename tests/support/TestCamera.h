// A camera for render tests: 10 world units high, centred on the origin, clearing to a
// chosen colour (blue by default).
#pragma once
#include "engine/render/Graphics.h"

namespace testsupport {

struct TestCamera : engine::CameraSource {
  engine::Color background{0, 0, 1, 1};
  int CameraDepth() const override { return 0; }
  bool BuildView(int w, int h, engine::View& v) const override {
    float ppu = h / 10.0f;
    v.pixelsPerUnit = ppu;
    v.viewport = {0, 0, float(w), float(h)};
    v.worldToPixels = {ppu, 0, 0, -ppu, w * 0.5f, h * 0.5f};
    return true;
  }
  engine::Color Background() const override { return background; }
};

}  // namespace testsupport
