/*
 * Checks a component that holds named parameters and runs a registered action when a parameter
 * takes a matching value. Setters feed both the state table and a change event, and the tests log
 * what arrives in order to compare it with the expected list. Repeating a value is silent, while
 * triggers notify on each set and stay set until consumed or reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Animator.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  World w;
  // Must be declared after the world, because its initializer creates the object there.
  Animator* anim = w.CreateGameObject("row")->AddComponent<Animator>();
  std::vector<std::string> looks;
};

TEST_F(AnimatorTest, StateTableAppliesOncePerChange) {
  for (int s = 0; s < 3; ++s)
    anim->AddState("State", s, [this, s] { looks.push_back("state" + std::to_string(s)); });
  anim->SetInteger("State", 0);  // the first set counts even at the default value
  anim->SetInteger("State", 0);
  anim->SetInteger("State", 2);
  anim->SetInteger("State", 2);
  anim->SetInteger("State", 7);  // no state for it: nothing applied
  anim->SetInteger("State", 1);
  EXPECT_EQ(looks, (std::vector<std::string>{"state0", "state2", "state1"}));
  EXPECT_EQ(anim->GetInteger("State"), 1);
  looks.clear();
  // Applies the current state again although State is still 1, so the log gets one entry without a
  // change.
  anim->ApplyStates();
  EXPECT_EQ(looks, (std::vector<std::string>{"state1"}));
}

TEST_F(AnimatorTest, ChangeEventsForEveryKindAndTriggersUntilConsumed) {
  std::vector<std::string> changed;
  anim->ParameterChanged().Add([&](std::string_view name) { changed.emplace_back(name); });
  anim->AddState("Open", true, [this] { looks.push_back("open"); });
  anim->SetBool("Open", true);
  anim->SetBool("Open", true);
  anim->SetFloat("Fill", 0.5f);
  anim->SetFloat("Fill", 0.5f);
  anim->SetTrigger("Shine");
  anim->SetTrigger("Shine");  // a trigger fires each time
  EXPECT_EQ(changed, (std::vector<std::string>{"Open", "Fill", "Shine", "Shine"}));
  EXPECT_EQ(looks, (std::vector<std::string>{"open"}));
  EXPECT_TRUE(anim->GetBool("Open"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Fill"), 0.5f);
  EXPECT_TRUE(anim->ConsumeTrigger("Shine"));
  // The first consume cleared the flag, however many times it was set.
  EXPECT_FALSE(anim->ConsumeTrigger("Shine"));
  anim->SetTrigger("Shine");
  anim->ResetTrigger("Shine");
  EXPECT_FALSE(anim->IsTriggerSet("Shine"));
}

TEST_F(AnimatorTest, AParameterKeepsItsKind) {
  anim->SetInteger("State", 3);
  anim->SetBool("State", true);  // logged and ignored
  anim->SetFloat("State", 1.5f);
  // The first set fixed the kind as integer, so the bool and float calls leave 3 in place.
  EXPECT_EQ(anim->GetInteger("State"), 3);
  EXPECT_FALSE(anim->GetBool("State"));
  EXPECT_EQ(anim->GetInteger("Missing"), 0);
  // Reading an unknown name returned the default without creating the parameter.
  EXPECT_FALSE(anim->HasParameter("Missing"));
}

}  // namespace
