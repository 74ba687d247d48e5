#include <vector>

#include "RenderFixture.h"
#include "engine/render/Blur.h"
#include "engine/render/SpriteRenderer.h"

namespace render_test {
namespace {

Color PixelOf(const SDL_Surface& s, int x, int y) {
  uint32_t p = static_cast<const uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
  return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, ((p >> 24) & 255) / 255.0f};
}

// Stands in for a UI canvas: a snapshot of the world must not contain it.
struct GreenOverlay : OverlayDrawable {
  void DrawOverlay(Graphics& g) override { g.FillRect({0, 0, 1000, 1000}, kGreen); }
};

// The world: red on the left half of the main camera's picture, the background on the right.
class WorldCaptureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SurfacePtr red = Paint(2, 2, [](int, int) { return kRed; });
    GameObject* go = world.CreateGameObject("Left");
    go->transform()->SetLocalPosition({-5, 0, 0});
    go->AddComponent<SpriteRenderer>()->SetSprite(Library().CreateSprite("test/red", red.get(), {0.5f, 0.5f}, 0.2f));
    graphics.SetDrawEveryFrame(false);  // as headless runs: only screenshotted frames are drawn
    graphics.Add(&overlay);
  }
  void TearDown() override { graphics.Remove(&overlay); }

  GreenOverlay overlay;
};

TEST_F(WorldCaptureTest, DrawsTheWorldOnceAtScaleWithoutTheUiEvenThroughADisabledCamera) {
  camera->SetEnabled(false);  // a backdrop may capture after the cameras went off
  Frame();
  const int textures = graphics.TextureCount();
  const CameraSource* cams[] = {camera};
  SurfacePtr shot = graphics.CaptureWorld(cams, 0.5f);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 50);
  EXPECT_EQ(shot->h, 100);
  EXPECT_EQ(PixelOf(*shot, 10, 50), kRed);
  EXPECT_EQ(PixelOf(*shot, 24, 10), kRed);
  EXPECT_TRUE(Near(PixelOf(*shot, 26, 10), kBackground));
  EXPECT_TRUE(Near(PixelOf(*shot, 45, 90), kBackground));
  EXPECT_FLOAT_EQ(PixelOf(*shot, 45, 90).a, 1);
  EXPECT_EQ(graphics.FramesDrawn(), 0);  // an off-screen draw, not a frame
  EXPECT_EQ(graphics.TextureCount(), textures);  // the target is released
  EXPECT_EQ(graphics.CaptureWorld(cams, 0), nullptr);
}

TEST_F(WorldCaptureTest, DrawsTheCamerasInTheOrderGiven) {
  // Fills the right half with yellow and draws nothing else.
  GameObject* go = world.CreateGameObject("Right");
  auto* right = go->AddComponent<Camera>();
  right->SetViewportRect({0.5f, 0, 0.5f, 1});
  right->SetBackgroundColor(kYellow);
  right->SetCullingMask(0);
  const CameraSource* rightLast[] = {camera, right};
  const CameraSource* rightFirst[] = {right, camera};
  SurfacePtr a = graphics.CaptureWorld(rightLast, 0.5f);
  SurfacePtr b = graphics.CaptureWorld(rightFirst, 0.5f);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(PixelOf(*a, 10, 50), kRed);
  EXPECT_EQ(PixelOf(*a, 40, 50), kYellow);
  EXPECT_TRUE(Near(PixelOf(*b, 40, 50), kBackground));
}

// 40 x 4: black up to x = 20, white from there on; the edge sits between pixels 19 and 20.
SurfacePtr Edge() { return Paint(40, 4, [](int x, int) { return x < 20 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1}; }); }

TEST(BoxBlurTest, ASharpEdgeBecomesASymmetricGradientAndFarPixelsStay) {
  SurfacePtr s = Edge();
  BoxBlur(*s, 2);  // three passes: reaches 3 * 2 pixels either side
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(PixelOf(*s, 0, y).r, 0);
    EXPECT_EQ(PixelOf(*s, 13, y).r, 0);
    EXPECT_EQ(PixelOf(*s, 26, y).r, 1);
    EXPECT_EQ(PixelOf(*s, 39, y).r, 1);
  }
  float previous = 0;
  for (int x = 14; x < 26; ++x) {
    float v = PixelOf(*s, x, 1).r;
    EXPECT_GT(v, previous) << "x " << x;
    EXPECT_NEAR(v + PixelOf(*s, 39 - x, 1).r, 1, 2 / 255.0f) << "x " << x;
    previous = v;
  }
  EXPECT_GT(PixelOf(*s, 19, 1).r, 0.3f);
  EXPECT_LT(PixelOf(*s, 19, 1).r, 0.5f);
  EXPECT_FLOAT_EQ(PixelOf(*s, 19, 1).a, 1);  // opaque stays opaque
}

TEST(BoxBlurTest, NothingToDoLeavesThePixels) {
  struct Case {
    int radius, passes;
  };
  for (Case c : {Case{0, 3}, Case{-1, 3}, Case{2, 0}}) {
    SurfacePtr s = Edge();
    BoxBlur(*s, c.radius, c.passes);
    EXPECT_EQ(PixelOf(*s, 19, 0).r, 0) << c.radius << " " << c.passes;
    EXPECT_EQ(PixelOf(*s, 20, 0).r, 1) << c.radius << " " << c.passes;
  }
}

}  // namespace
}  // namespace render_test
