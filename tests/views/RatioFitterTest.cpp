/*
 * Checks how the camera is fitted to screens of different shapes, first through the static
 * calculations and then on cameras in a running world. A tall screen is handled either by a larger
 * orthographic size or by a viewport with bars.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "views/RatioFitter.h"

namespace {

using namespace engine;
using namespace ZarvoGames;

// One screen shape with the result of both methods. For 9:19.5 the size is 5.76 / 2 / 0.4615 =
// 6.24; the viewport height is 0.4615 / 0.5625 = 0.8205, and y is half of what remains, 0.0897.
struct Fit {
  const char* screen;
  float aspect;
  float orthographicSize;
  Rect viewport;
};

// 9:16 as drawn; 3:4 keeps the full height; 9:19.5 keeps the 5.76-unit width, or bars.
const Fit kFits[] = {
    {"9:16", 9 / 16.0f, 5.12f, {0, 0, 1, 1}},
    {"3:4", 3 / 4.0f, 5.12f, {0, 0, 1, 1}},
    {"9:19.5", 1080 / 2340.0f, 6.24f, {0, 0.0897436f, 1, 0.8205128f}},
};

TEST(RatioFitterTest, FitsTheFloorToTheScreenShape) {
  for (const Fit& f : kFits) {
    SCOPED_TRACE(f.screen);
    EXPECT_NEAR(RatioFitter::OrthographicSizeFor(f.aspect), f.orthographicSize, 1e-4f);
    const Rect v = RatioFitter::ViewportFor(f.aspect);
    EXPECT_NEAR(v.x, f.viewport.x, 1e-5f);
    EXPECT_NEAR(v.y, f.viewport.y, 1e-5f);
    EXPECT_NEAR(v.w, f.viewport.w, 1e-5f);
    EXPECT_NEAR(v.h, f.viewport.h, 1e-5f);
    // The visible width never drops below the 9:16 floor's.
    EXPECT_GE(RatioFitter::OrthographicSizeFor(f.aspect) * 2 * f.aspect, 5.76f - 1e-4f);
  }
}

// On a real (headless) 90 x 195 output, as a 9:19.5 phone.
TEST(RatioFitterTest, AdjustsTheCameraOnItsObjectWhenTheSceneStarts) {
  World world;
  // The output gets its size before the first frame, in which the fitters start.
  ASSERT_TRUE(world.Service<Graphics>().Init({true, 90, 195, "fitter"}));
  GameObject* go = world.CreateGameObject("Camera");
  Camera* cam = go->AddComponent<Camera>();
  go->AddComponent<RatioFitter>();
  GameObject* other = world.CreateGameObject("Letterboxed");
  Camera* barred = other->AddComponent<Camera>();
  other->AddComponent<RatioFitter>()->Method = RatioFitter::AdjustMethod::Rect;
  world.Frame(1 / 60.0f);
  EXPECT_NEAR(cam->GetOrthographicSize(), 2.88f * 195 / 90, 1e-4f);
  EXPECT_NEAR(barred->GetViewportRect().h, (90 / 195.0f) / 0.5625f, 1e-5f);
  // The Rect method changes the viewport and leaves the size alone.
  EXPECT_FLOAT_EQ(barred->GetOrthographicSize(), 5.12f);
}

}  // namespace
