// The shutter routine's fractions and the look they give, at a few instants of its 2 s.
#include <gtest/gtest.h>

#include "simulation/economy/ShutterUnlockAnimation.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "simulation/sound/SoundManager.h"

namespace {

using namespace engine;
using namespace ZarvoGames;
using ZarvoGames::Economy::ShutterUnlockAnimation;

// The tests read the sliced size back, so shrinking shows there and not in the transform's scale.
SpriteRenderer* Sliced(World& w, const char* name, Transform* parent, Vec2 size) {
  auto* r = w.CreateGameObject(name, parent)->AddComponent<SpriteRenderer>();
  r->SetDrawMode(SpriteDrawMode::Sliced);
  r->SetSize(size);
  return r;
}

class ShutterUnlockAnimationTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.0625f;  // exact in binary: the sums land on the windows' edges

  void SetUp() override {
    SoundManager::ResetForTests();
    GameObject* root = w.CreateGameObject("Shutter");
    anim = root->AddComponent<ShutterUnlockAnimation>();
    anim->shutter = Sliced(w, "Door", root->transform(), {12, 9.65f});
    anim->leftWall = Sliced(w, "LeftWall", root->transform(), {2.334413f, 9});
    anim->rightWall = Sliced(w, "RightWall", root->transform(), {2.334413f, 9});
    anim->chain1Root = w.CreateGameObject("Chain1", root->transform())->transform();
    anim->chain2Root = w.CreateGameObject("Chain2", root->transform())->transform();
    RectTransform* canvas = RectTransform::Create(w, "UnlockCanvas");
    anim->canvas = canvas->gameObject()->AddComponent<CanvasGroup>();
    // The button is a child of the canvas, so it disappears with it when the canvas is deactivated
    // at the end.
    anim->unlockButton = RectTransform::Create(w, "UnlockButton", canvas)->transform();
    // One frame passes before any test starts the animation, so the frame counts below begin at
    // StartAnimation.
    w.Frame(kFrame);
  }
  void TearDown() override { SoundManager::ResetForTests(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Frame(kFrame);
  }

  World w;
  ShutterUnlockAnimation* anim = nullptr;
};

TEST_F(ShutterUnlockAnimationTest, FractionsAndLookFollowTheirOwnWindows) {
  // Each row holds the eased fractions expected after that many frames. At 8 frames (0.5 s) chain
  // 2 is (0.5 - 0.15) / 0.5 = 0.7 through its window, and in-sine gives 1 - cos(63 degrees) =
  // 0.546. At 24 frames (1.5 s) the walls are halfway, and 0.5 to the fourth power is 0.0625.
  struct Instant {
    int frames;  // since the start, 1/16 s each
    float canvas, chain1, chain2, walls, shutter;
  };
  // Canvas 0..0.25 linear, chain 1 0..0.5 and chain 2 0.15..0.65 in-sine, shutter 0.5..1.5
  // in-sine, walls 1.25..1.75 in-quartic.
  const Instant instants[] = {
      {2, 0.5f, 0.0761205f, 0, 0, 0},
      {8, 1, 1, 0.5460095f, 0, 0},
      {16, 1, 1, 1, 0, 0.2928932f},
      {24, 1, 1, 1, 0.0625f, 1},
      {32, 1, 1, 1, 1, 1},
  };
  anim->StartAnimation();
  EXPECT_TRUE(anim->IsAnimating);
  int done = 0;
  for (const Instant& at : instants) {
    // The frame numbers count from the start, so only the difference to the row before is run; the
    // rows must stay in ascending order.
    Frames(at.frames - done);
    done = at.frames;
    EXPECT_NEAR(anim->CanvasAnimT, at.canvas, 1e-4) << at.frames;
    EXPECT_NEAR(anim->Chain1AnimT, at.chain1, 1e-4) << at.frames;
    EXPECT_NEAR(anim->Chain2AnimT, at.chain2, 1e-4) << at.frames;
    EXPECT_NEAR(anim->WallsAnimT, at.walls, 1e-4) << at.frames;
    EXPECT_NEAR(anim->ShutterAnimT, at.shutter, 1e-4) << at.frames;
    // The look of the same frame.
    EXPECT_NEAR(anim->leftWall->GetSize().x, 2.334413f * (1 - at.walls), 1e-4);
    EXPECT_NEAR(anim->rightWall->GetSize().x, 2.334413f * (1 - at.walls), 1e-4);
    EXPECT_EQ(anim->leftWall->GetSize().y, 9);
    // Only the height of the door shrinks, while the walls above lose only width; the other side
    // of each must stay exactly as it was set.
    EXPECT_NEAR(anim->shutter->GetSize().y, 9.65f * (1 - at.shutter), 1e-4);
    EXPECT_EQ(anim->shutter->GetSize().x, 12);
    EXPECT_NEAR(anim->canvas->GetAlpha(), 1 - at.canvas, 1e-4);
    // The chains swing in opposite directions and by different angles, -60 and 55 degrees at full
    // fraction.
    EXPECT_NEAR(anim->chain1Root->GetLocalEulerAngles().z, -60 * at.chain1, 1e-3);
    EXPECT_NEAR(anim->chain2Root->GetLocalEulerAngles().z, 55 * at.chain2, 1e-3);
  }
  EXPECT_NEAR(anim->unlockButton->GetLocalScale().x, 1.5f, 1e-4);
  EXPECT_TRUE(anim->IsAnimating);  // the last look shows for one frame
  EXPECT_TRUE(anim->shutter->gameObject()->IsActiveSelf());
  EXPECT_FALSE(anim->IsOpen());
  // The closing step comes one frame after all fractions have reached 1: it clears the flag, opens
  // the shutter and hides the door and the canvas together.
  Frames(1);
  EXPECT_FALSE(anim->IsAnimating);
  EXPECT_TRUE(anim->IsOpen());
  EXPECT_FALSE(anim->shutter->gameObject()->IsActiveSelf());
  EXPECT_FALSE(anim->canvas->gameObject()->IsActiveSelf());
}

TEST_F(ShutterUnlockAnimationTest, TheButtonShrinksAWhileBeforeItSwells) {
  anim->StartAnimation();
  Frames(2);  // CanvasAnimT 0.5: in-back gives -0.0877, unclamped
  // The scale goes from 1 to 1.5, so the fraction -0.0877 gives 1 - 0.5 * 0.0877 = 0.95615.
  // Clamping the eased value at zero would lose this dip.
  EXPECT_NEAR(anim->unlockButton->GetLocalScale().x, 0.95615f, 1e-4);
}

TEST_F(ShutterUnlockAnimationTest, FinalizingAtOnceLeavesTheOpenLook) {
  // StartAnimation was not called and no frame follows, so this call alone must produce the whole
  // end state, including walls of exactly zero width.
  anim->FinalizeAnimation();
  EXPECT_FALSE(anim->IsAnimating);
  EXPECT_FALSE(anim->shutter->gameObject()->IsActiveSelf());
  EXPECT_FALSE(anim->canvas->gameObject()->IsActiveSelf());
  EXPECT_EQ(anim->leftWall->GetSize().x, 0);
  EXPECT_EQ(anim->rightWall->GetSize().x, 0);
}

}  // namespace
