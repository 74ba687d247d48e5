/*
 * Kicks a floor by setting the shake's duration, by its start and add calls or by a key, then
 * steps the world at 60 frames a second and watches the floor leave its rest position and return
 * to it. The remaining time in shakeDuration drives it all: while it lasts the floor is offset,
 * and at zero the floor must be exactly at rest. The floor's parent stands away from the origin,
 * so confusing local with world positions would show.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "simulation/effects/Shake.h"

namespace {

using namespace engine;
using ZarvoGames::Shake;

class ShakeTest : public ::testing::Test {
 protected:
  World w;
  GameObject* floor = nullptr;
  Shake* shake = nullptr;
  const Vec3 rest{2, 5, 1};

  void SetUp() override {
    GameObject* parent = w.CreateGameObject("Floors");
    parent->transform()->SetPosition({10, 0, 0});
    floor = w.CreateGameObject("Floor", parent->transform());
    floor->transform()->SetLocalPosition(rest);
    shake = floor->AddComponent<Shake>();
    w.Frame(1 / 60.0f);
  }
  float Offset() const { return (floor->transform()->GetLocalPosition() - rest).Length(); }
  // Frames until the floor is back at rest (its offset stays zero), at most `limit`.
  int FramesShaken(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      w.Frame(1 / 60.0f);
      // Rest is compared exactly, and the frame that finds it is not counted as shaken.
      if (floor->transform()->GetLocalPosition() == rest) return i - 1;
      EXPECT_LE(Offset(), shake->shakeAmount + 1e-5f);
    }
    return limit;
  }
};

TEST_F(ShakeTest, AKickShakesForItsTimeInRealTimeAndReturnsExactlyToRest) {
  Time::SetTimeScale(0);  // a paused game still shakes down in real time
  shake->shakeDuration = 0.25f;
  w.Frame(1 / 60.0f);
  EXPECT_GT(Offset(), 0);
  // The 1 stands for the frame already run above.
  int frames = 1 + FramesShaken();
  EXPECT_GE(frames, 15);  // 0.25 s at 60 frames a second
  EXPECT_LE(frames, 16);
  EXPECT_EQ(floor->transform()->GetLocalPosition(), rest);
  EXPECT_EQ(shake->shakeDuration, 0);
}

TEST_F(ShakeTest, ASecondKickRestartsTheDurationInsteadOfAddingUp) {
  shake->shakeDuration = 0.25f;
  for (int i = 0; i < 10; ++i) w.Frame(1 / 60.0f);
  shake->shakeDuration = 0.25f;
  // About 0.083 s was left at the second kick. Adding up would give 0.333 s, or 20 frames, while a
  // restart gives 15.
  int frames = FramesShaken();
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 16);
}

TEST_F(ShakeTest, ScaledShakeStandsStillWithTheGame) {
  shake->IsUnscaled = false;
  shake->shakeDuration = 0.25f;
  Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) w.Frame(1 / 60.0f);
  EXPECT_FLOAT_EQ(shake->shakeDuration, 0.25f);
  Time::SetTimeScale(1);
  EXPECT_LE(FramesShaken(), 16);
}

TEST_F(ShakeTest, DampenedShakeShrinksAndAddShakeStaysWithinTheStartedTime) {
  shake->WillShakeDampen = true;
  shake->StartShake(1);
  for (int i = 0; i < 45; ++i) w.Frame(1 / 60.0f);
  // Three quarters through: at most a quarter of the full offset.
  for (int i = 0; i < 10; ++i) {
    w.Frame(1 / 60.0f);
    // After 45 of 60 frames a quarter of the time is left, and the offset's bound shrinks with it.
    EXPECT_LE(Offset(), shake->shakeAmount * 0.26f);
  }
  shake->AddShake(5);
  // Adding is capped at the 1 s the shake was started with, and taking away stops at zero instead
  // of going negative.
  EXPECT_FLOAT_EQ(shake->shakeDuration, 1);
  shake->AddShake(-5);
  EXPECT_FLOAT_EQ(shake->shakeDuration, 0);
  w.Frame(1 / 60.0f);
  EXPECT_EQ(floor->transform()->GetLocalPosition(), rest);
}

TEST_F(ShakeTest, ATransformSetAfterEnablingRestsWhereItStood) {
  GameObject* machine = w.CreateGameObject("Machine", floor->transform());
  machine->transform()->SetLocalPosition({-3, 1, 0});
  // The new transform must return to its own place, not to the floor's rest position.
  shake->camTransform = machine->transform();
  shake->shakeDuration = 0.1f;
  w.Frame(1 / 60.0f);
  EXPECT_NE(machine->transform()->GetLocalPosition(), (Vec3{-3, 1, 0}));
  for (int i = 0; i < 10; ++i) w.Frame(1 / 60.0f);
  EXPECT_EQ(machine->transform()->GetLocalPosition(), (Vec3{-3, 1, 0}));
  EXPECT_EQ(floor->transform()->GetLocalPosition(), rest);
}

TEST_F(ShakeTest, TheUKeyStartsAThreeSecondShake) {
  w.Service<Input>().FeedKey("U", true);
  w.Frame(1 / 60.0f);
  EXPECT_FLOAT_EQ(shake->ShakeTime(), 3);
  // ShakeTime keeps the full length, while the duration has already lost this frame.
  EXPECT_NEAR(shake->shakeDuration, 3 - 1 / 60.0f, 1e-5f);
}

}  // namespace
