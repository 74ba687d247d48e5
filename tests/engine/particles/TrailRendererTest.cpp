#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/particles/TrailRenderer.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TrailRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = w.CreateGameObject("mover");
    trail = go->AddComponent<TrailRenderer>(16);
    trail->Settings().time = 0.5f;
    trail->Settings().minVertexDistance = 0.1f;
  }
  // Moves the object by `step` along x once per frame.
  void Move(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      go->transform()->Translate({step, 0, 0});
      w.Frame(kFrame);
    }
  }
  World w;
  GameObject* go = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsAgeOutAfterTheirTime) {
  Move(10, 0.2f);
  ASSERT_EQ(trail->PointCount(), 10);
  EXPECT_FLOAT_EQ(trail->GetPoint(0).x, 0.2f);
  EXPECT_NEAR(trail->GetPoint(9).x, 2.0f, 1e-5f);
  trail->SetEmitting(false);
  Move(20, 0.2f);  // 29 frames after the oldest point: it is about to go
  EXPECT_EQ(trail->PointCount(), 10);
  EXPECT_NEAR(trail->GetPointAge(0), 29 * kFrame, 1e-4f);
  Move(1, 0.2f);
  EXPECT_EQ(trail->PointCount(), 9);
  Move(9, 0.2f);
  EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(TrailRendererTest, NewPointOnlyAfterMinVertexDistance) {
  Move(5, 0);
  EXPECT_EQ(trail->PointCount(), 1);
  Move(3, 0.04f);  // 0.12 in all: one more point once past 0.1
  EXPECT_EQ(trail->PointCount(), 2);
  EXPECT_NEAR(trail->GetPoint(1).x, 0.12f, 1e-5f);
}

TEST_F(TrailRendererTest, FullRingDropsTheOldestAndClearForgetsAll) {
  Move(20, 0.2f);
  ASSERT_EQ(trail->PointCount(), 16);
  EXPECT_NEAR(trail->GetPoint(0).x, 1.0f, 1e-4f);  // points 1..4 went to make room
  EXPECT_NEAR(trail->GetPoint(15).x, 4.0f, 1e-4f);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
  Move(1, 0.2f);
  EXPECT_EQ(trail->PointCount(), 1);
  go->SetActive(false);
  go->SetActive(true);  // back from a pool: no ribbon to where it was
  EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
