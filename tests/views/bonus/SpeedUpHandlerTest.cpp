/*
 * Runs a full gear down frame by frame and checks that the handler's fill and its animator's
 * parameter stay together.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "views/bonus/SpeedUpHandler.h"

using ZarvoGames::Bonus::SpeedUpHandler;

namespace {

TEST(SpeedUpHandlerTest, AFullGearDrainsInTwoAndAHalfSecondsThenStaysEmpty) {
  engine::World w;
  engine::RectTransform* rt = engine::RectTransform::Create(w, "Gear");
  auto* gear = rt->gameObject()->AddComponent<engine::Image>();
  auto* anim = rt->gameObject()->AddComponent<engine::Animator>();
  auto* handler = rt->gameObject()->AddComponent<SpeedUpHandler>();
  handler->goldGear = gear;
  handler->SetFillAmount(1);
  // 75 frames are 1.25 s, half of the 2.5 s. A frame drains 1/150, so the tolerance allows about
  // three frames.
  for (int i = 0; i < 75; ++i) w.Frame(1 / 60.f);
  EXPECT_NEAR(handler->FillAmount(), 0.5f, 0.02f);
  EXPECT_NEAR(anim->GetFloat("FillAmount"), handler->FillAmount(), 1e-6);
  // 155 frames in all, five more than draining takes, so a fill that ran below zero would show.
  for (int i = 0; i < 80; ++i) w.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(handler->FillAmount(), 0);
  EXPECT_FLOAT_EQ(anim->GetFloat("FillAmount"), 0);
}

}  // namespace
