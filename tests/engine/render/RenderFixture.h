// A headless 100 x 200 output with one camera of orthographic size 5 at the origin:
// 20 pixels per world unit, the world origin at pixel (50, 100) from the top left.
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Surface.h"

#ifndef PRESSMORA_ASSET_DIR
#define PRESSMORA_ASSET_DIR PRESSMORA_BUILD_DIR "/assets"
#endif

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace render_test {

using namespace engine;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};
constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1};

inline bool Near(Color a, Color b, float tolerance = 0.02f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

inline uint32_t Argb(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return b(c.a) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

// A surface filled pixel by pixel (x, y from the top left).
inline SurfacePtr Paint(int w, int h, const std::function<Color(int, int)>& colorAt) {
  SurfacePtr s = MakeSurface(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = Argb(colorAt(x, y));
  return s;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(graphics.Init({true, 100, 200, "test"}));
    graphics.SetDrawEveryFrame(true);
    world.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    GameObject* go = world.CreateGameObject("Main Camera");
    go->SetTag(Camera::kMainTag);
    go->transform()->SetLocalPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(kBackground);
  }

  void Frame() { world.Frame(1 / 60.0f); }
  SpriteLibrary& Library() { return world.Service<SpriteLibrary>(); }
  Color At(int x, int y) const { return graphics.ReadPixel(x, y); }
  // Share of the pixels in [x0, x1) x [y0, y1) that are closer to c than the tolerance.
  float Share(int x0, int y0, int x1, int y1, Color c, float tolerance = 0.25f) const {
    int hits = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) hits += Near(At(x, y), c, tolerance);
    return static_cast<float>(hits) / static_cast<float>((x1 - x0) * (y1 - y0));
  }

  World world;
  Graphics& graphics = world.Service<Graphics>();
  Camera* camera = nullptr;
};

}  // namespace render_test
