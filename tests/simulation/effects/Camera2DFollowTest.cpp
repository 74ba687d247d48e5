#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "simulation/effects/Camera2DFollow.h"

namespace {

using namespace engine;
using ZarvoGames::Camera2DFollow;

class Camera2DFollowTest : public ::testing::Test {
 protected:
  World w;
  GameObject* target = nullptr;
  GameObject* cam = nullptr;
  Camera2DFollow* follow = nullptr;

  void SetUp() override {
    target = w.CreateGameObject("Target");
    GameObject* rig = w.CreateGameObject("Rig");
    rig->transform()->SetPosition({0, 1, 0});
    cam = w.CreateGameObject("Camera", rig->transform());
    cam->transform()->SetLocalPosition({0, 0, -10});
    follow = cam->AddComponent<Camera2DFollow>();
    follow->Target = target->transform();
  }
  // Runs physics steps of 0.02 s (one per frame of that length).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) w.Frame(0.02f);
  }
  Vec3 CamPos() const { return cam->transform()->GetPosition(); }
};

TEST_F(Camera2DFollowTest, DetachesKeepingItsPlaceAndStaysUntilToldToFollow) {
  Steps(1);
  EXPECT_EQ(cam->transform()->GetParent(), nullptr);
  EXPECT_EQ(CamPos(), (Vec3{0, 1, -10}));
  target->transform()->SetPosition({0, 8, 0});
  Steps(50);
  EXPECT_EQ(CamPos(), (Vec3{0, 1, -10}));
}

TEST_F(Camera2DFollowTest, ApproachesAStillTargetSmoothlyWithoutOvershootKeepingItsDepth) {
  Steps(1);
  follow->SetInitialPosition(target->transform()->GetPosition());
  follow->StartFollowing();
  target->transform()->SetPosition({0, 11, 0});  // a vertical jump: no look-ahead
  follow->SetInitialPosition({0, 11, 0});
  float last = CamPos().y;
  for (int i = 0; i < 50; ++i) {  // one second, the smoothing time
    Steps(1);
    EXPECT_GE(CamPos().y, last);
    EXPECT_LE(CamPos().y, 11);
    last = CamPos().y;
  }
  // Critically damped: (1 + 2t) e^(-2t) of the way is left after t = the smoothing time.
  EXPECT_NEAR(11 - CamPos().y, 10 * 3 * std::exp(-2.0f), 0.15f);
  EXPECT_FLOAT_EQ(CamPos().z, -10);
  Steps(500);
  EXPECT_NEAR(CamPos().y, 11, 1e-3f);
}

TEST_F(Camera2DFollowTest, LooksAheadWhileTheTargetMovesAndEasesBackWhenItStops) {
  // A twin without look-ahead shows how far a merely trailing camera gets.
  auto* plain = w.CreateGameObject("Plain")->AddComponent<Camera2DFollow>();
  plain->Target = target->transform();
  plain->lookAheadFactor = 0;
  Steps(1);
  for (Camera2DFollow* f : {follow, plain}) {
    f->SetInitialPosition({0, 0, 0});
    f->StartFollowing();
  }
  for (int i = 1; i <= 100; ++i) {  // 10 units a second to the right
    target->transform()->SetPosition({0.2f * i, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(follow->LookAheadPos(), (Vec3{3, 0, 0}));
  // Three units further on, short of the part the smoothing has not caught up yet.
  const float ahead = CamPos().x - plain->transform()->GetPosition().x;
  EXPECT_GT(ahead, 2.5f);
  EXPECT_LT(ahead, 3);
  Steps(100);                     // two seconds at rest: 0.5 units a second back
  EXPECT_NEAR(follow->LookAheadPos().x, 2, 1e-3f);
  Steps(400);
  EXPECT_EQ(follow->LookAheadPos(), (Vec3{}));
  EXPECT_NEAR(CamPos().x, 20, 1e-2f);
}

}  // namespace
