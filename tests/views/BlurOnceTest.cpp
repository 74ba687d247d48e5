/*
 * Checks how BlurOnce swaps a live view for one still picture. Some frames after it is enabled it
 * captures what its cameras see and shows that on its image, and a little later it switches the
 * cameras off; disabling it turns them on again. The fixture builds the scene and leaves the
 * component disabled, so each test starts the timeline itself and steps it with Seconds. The last
 * test uses a plain World instead, where no picture can be taken.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiFixture.h"
#include "views/BlurOnce.h"

using namespace engine;
using namespace ZarvoGames::Popup;

namespace {

using ui_test::kBlack;
using ui_test::kRed;

// A 108 x 192 output (canvas scale 0.1): the world is red left of x = 0 and black right of
// it, seen by two cameras; a full-screen backdrop carries the component, disabled until a
// test opens it.
class BlurOnceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpriteLibrary& lib = u.world.Service<SpriteLibrary>();
    SurfacePtr red = MakeSurface(2, 2);
    SDL_FillRect(red.get(), nullptr, 0xFFFF0000u);
    GameObject* left = u.world.CreateGameObject("Left");
    left->transform()->SetLocalPosition({-10, 0, 0});
    // Two pixels at 0.1 pixels per unit make a sprite 20 units wide. Centred on x = -10 it spans
    // -20 to 0, which puts its right edge exactly on the middle of the view.
    left->AddComponent<SpriteRenderer>()->SetSprite(lib.CreateSprite("test/red", red.get(), {0.5f, 0.5f}, 0.1f));
    main = MakeCamera("Main", 0, kBlack);
    overlay = MakeCamera("Overlay", 3, kBlack);
    // The overlay draws after the main camera, so if it cleared to black it would wipe out the red
    // half.
    overlay->SetClearBackground(false);

    RectTransform* rt = RectTransform::Create(u.world, "Backdrop", u.root);
    rt->Stretch();
    blur = rt->gameObject()->AddComponent<BlurOnce>();
    blur->SetEnabled(false);
    // The overlay, depth 3, stands before the main camera, depth 0, so finding main at index 0
    // later proves that the component sorted the list.
    blur->cameraList = {overlay, main};
    blur->image = rt->gameObject()->AddComponent<Image>();
    u.Frame();
  }

  Camera* MakeCamera(const char* name, int depth, Color background) {
    GameObject* go = u.world.CreateGameObject(name);
    go->transform()->SetLocalPosition({0, 0, -10});
    Camera* c = go->AddComponent<Camera>();
    c->SetDepth(depth);
    c->SetBackgroundColor(background);
    return c;
  }
  // Rounds to the nearest whole frame at 60 per second: 0.15 s gives 9 frames and 0.12 s gives 7.
  void Seconds(float s) { u.Frame(static_cast<int>(s * 60 + 0.5f)); }
  bool CamerasOn() const { return main->IsEnabled() && overlay->IsEnabled(); }
  bool CamerasOff() const { return !main->IsEnabled() && !overlay->IsEnabled(); }
  Image& Backdrop() { return *blur->image; }

  ui_test::UiWorld u{108, 192};
  Camera* main = nullptr;
  Camera* overlay = nullptr;
  BlurOnce* blur = nullptr;
};

TEST_F(BlurOnceTest, ShowsAHalfSizeBlurredDarkenedSnapshotThenSwitchesTheCamerasOff) {
  blur->SetEnabled(true);
  EXPECT_FALSE(Backdrop().IsEnabled());
  Seconds(0.15f);
  ASSERT_TRUE(Backdrop().IsEnabled());
  const Sprite* shot = Backdrop().GetSprite();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->rect.w, 54);
  EXPECT_EQ(shot->rect.h, 96);
  EXPECT_EQ(blur->cameraList[0].Get(), main);  // sorted by depth

  // The world's edge lies between snapshot pixels 26 and 27: blurred, it falls off gradually.
  SurfacePtr px = u.graphics.CopySpritePixels(*shot, 54, 96);
  ASSERT_NE(px, nullptr);
  auto red = [&](int x) {
    // Row 48 is the middle of the 96 rows. The pitch is in bytes, so dividing by 4 gives the row
    // length in 32-bit pixels, and red sits in bits 16 to 23.
    return ((static_cast<const uint32_t*>(px->pixels)[48 * (px->pitch / 4) + x] >> 16) & 255) / 255.0f;
  };
  EXPECT_GT(red(10), 0.98f);
  EXPECT_LT(red(44), 0.02f);
  EXPECT_GT(red(25), red(26));
  EXPECT_GT(red(26), 0.5f);
  EXPECT_LT(red(26), 0.98f);
  EXPECT_LT(red(27), 0.5f);
  EXPECT_GT(red(27), red(28));
  EXPECT_GT(red(28), 0.02f);

  // Tinted darker but opaque, as nothing will be drawn behind it.
  Color tint = Backdrop().GetColor();
  EXPECT_LT(tint.r, 0.9f);
  EXPECT_GT(tint.r, 0.4f);
  EXPECT_FLOAT_EQ(tint.a, 1);

  // The cameras outlive the capture for a while: they are still on at 21 frames, 0.35 s after
  // opening, and off at 28 frames, about 0.47 s.
  Seconds(0.2f);
  EXPECT_TRUE(CamerasOn());
  Seconds(0.12f);
  EXPECT_TRUE(CamerasOff());
  // With the cameras off the screen still shows the game, darkened, through the backdrop.
  u.Frame();
  // The output is 108 pixels wide with the edge at 54, so x = 10 samples the red half and x = 98
  // the black one. Full red times the tint must read as the tint's own red.
  Color left = u.graphics.ReadPixel(10, 96);
  EXPECT_NEAR(left.r, tint.r, 0.03f);
  EXPECT_LT(left.g, 0.03f);
  EXPECT_LT(u.graphics.ReadPixel(98, 96).r, 0.03f);

  blur->SetEnabled(false);
  EXPECT_TRUE(CamerasOn());
}

TEST_F(BlurOnceTest, OpeningAndClosingAgainAndAgainKeepsOneSnapshotTexture) {
  int textures = 0;
  const Sprite* first = nullptr;
  for (int i = 0; i < 4; ++i) {
    blur->SetEnabled(true);
    Seconds(0.5f);
    ASSERT_TRUE(CamerasOff());
    if (i == 0) {
      // The baseline is taken after the first opening, since that one makes the texture. Later
      // openings must reuse it, down to the same Sprite pointer.
      textures = u.graphics.TextureCount();
      first = Backdrop().GetSprite();
    }
    EXPECT_EQ(u.graphics.TextureCount(), textures) << "open " << i;
    EXPECT_EQ(Backdrop().GetSprite(), first);
    blur->SetEnabled(false);
    EXPECT_TRUE(CamerasOn());
    Seconds(0.1f);
  }
}

TEST_F(BlurOnceTest, ClosedBeforeTheCaptureTakesNoSnapshotAndLeavesTheCamerasOn) {
  const int textures = u.graphics.TextureCount();
  blur->SetEnabled(true);
  // Three frames, before the capture is due. The 30 frames after closing would reveal a capture
  // that was still pending.
  Seconds(0.05f);
  blur->SetEnabled(false);
  Seconds(0.5f);
  EXPECT_FALSE(Backdrop().IsEnabled());
  EXPECT_EQ(Backdrop().GetSprite(), nullptr);
  EXPECT_EQ(u.graphics.TextureCount(), textures);
  EXPECT_TRUE(CamerasOn());
}

TEST(BlurOnceNoRenderer, FallsBackToAnOpaqueDimmedBackdrop) {
  World world;
  GameObject* go = world.CreateGameObject("Backdrop");
  BlurOnce* blur = go->AddComponent<BlurOnce>();
  blur->image = go->AddComponent<Image>();
  world.Frame(1 / 60.0f);
  // With the frame above this makes 13, enough for the backdrop to appear. It has no sprite here,
  // just the plain backdropColor.
  for (int i = 0; i < 12; ++i) world.Frame(1 / 60.0f);
  ASSERT_TRUE(blur->image->IsEnabled());
  EXPECT_EQ(blur->image->GetSprite(), nullptr);
  EXPECT_EQ(blur->image->GetColor(), blur->backdropColor);
}

}  // namespace
