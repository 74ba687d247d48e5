/*
 * Renders one frame without a window and reads pixels back to check that drawables are painted by
 * sorting order over the camera's background.
 */
#include <gtest/gtest.h>

#include "support/TestCamera.h"

#include "engine/core/World.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

struct Square : WorldDrawable {
  Vec2 at;
  Color color;
  int order = 0;
  int SortingOrder() const override { return order; }
  float SortDepth() const override { return 0; }
  void Draw(Graphics& g, const View& v) override {
    Vec2 a = v.worldToPixels.Apply(at - Vec2{0.5f, 0.5f});
    Vec2 b = v.worldToPixels.Apply(at + Vec2{0.5f, 0.5f});
    // The mapping may turn an axis round, so either corner can have the smaller coordinate. Taking
    // the minimum and the absolute difference keeps the rectangle's size positive.
    g.FillRect({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, color);
  }
};

TEST(GraphicsTest, HeadlessFrameDrawsCamerasThenDrawablesInOrder) {
  World w;
  Graphics& g = w.Service<Graphics>();
  ASSERT_TRUE(g.Init({true, 100, 200, "t"}));
  testsupport::TestCamera cam;
  Square red, green;
  red.at = {0, 0};
  red.color = {1, 0, 0, 1};
  red.order = 1;
  green.at = {0.5f, 0};
  green.color = {0, 1, 0, 1};
  green.order = 0;
  g.Add(&cam);
  // Red goes in before green but has the higher order, so insertion order alone would give the
  // wrong picture.
  g.Add(&red);
  g.Add(&green);
  g.SetDrawEveryFrame(true);
  w.Frame(1 / 60.0f);
  EXPECT_EQ(g.ReadPixel(50, 100), (Color{1, 0, 0, 1}));  // red is above green
  // Past red's right edge but still inside green, which is shifted by half a unit.
  EXPECT_EQ(g.ReadPixel(68, 100), (Color{0, 1, 0, 1}));
  EXPECT_EQ(g.ReadPixel(5, 5), (Color{0, 0, 1, 1}));
  // The squares and the camera are locals that die before the world, so they are taken out of its
  // graphics service first.
  g.Remove(&red);
  g.Remove(&green);
  g.Remove(&cam);
}

}  // namespace
