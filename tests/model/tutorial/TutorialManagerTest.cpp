/*
 * Checks that the tutorial's progress lives in the store as a plain number, and that a manager
 * counts reports for the step in progress. The step is read and written through static calls that
 * work without a manager in the scene; the count belongs to the manager component. A number that
 * names no step reads as Finished.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "model/tutorial/TutorialManager.h"

using namespace ZarvoGames::Tutorial;

namespace {

class TutorialManagerTest : public ::testing::Test {
 protected:
  // The manager keeps static state that outlives a fixture, so it is cleared on both sides of each
  // test.
  void SetUp() override { TutorialManager::ResetForTests(); }
  void TearDown() override { TutorialManager::ResetForTests(); }
  engine::KeyValueStore& Store() { return w.Service<engine::KeyValueStore>(); }
  engine::World w;
};

TEST_F(TutorialManagerTest, StoredStepAndInProgress) {
  struct Case {
    std::optional<int> stored;
    TutorialStep step;
    bool inProgress;
  };
  const Case cases[] = {
      {std::nullopt, TutorialStep::Welcome, true},  // a fresh install starts at the welcome
      {0, TutorialStep::Finished, false},
      {1, TutorialStep::Welcome, true},
      {3, TutorialStep::CrushItem, true},
      {5, TutorialStep::UpperFloors, true},
      {6, TutorialStep::Finished, false},  // no such step: not stuck in a tutorial that never runs
      {-1, TutorialStep::Finished, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? *c.stored : 99);
    // Clears the previous case's row, or the case without a stored step would read it.
    Store().DeleteAll();
    if (c.stored) Store().SetInt("Pressmora.TutorialStep", *c.stored);
    // The row was written straight to the store, so this passes only if the step is read from
    // there on each call.
    EXPECT_EQ(TutorialManager::CurrentTutorialStep(), c.step);
    EXPECT_EQ(TutorialManager::IsTutorialInProgress(), c.inProgress);
  }
}

TEST_F(TutorialManagerTest, StepIsStoredAsItsNumberAndForceEndFinishes) {
  TutorialManager::SetCurrentTutorialStep(TutorialStep::HireOperator);
  EXPECT_EQ(Store().GetInt("Pressmora.TutorialStep", -1), 4);
  TutorialManager::ForceEndTutorial();
  // Finished is stored as 0, so the fallback has to be something else, or a missing row would
  // pass.
  EXPECT_EQ(Store().GetInt("Pressmora.TutorialStep", -1), 0);
  EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
}

TEST_F(TutorialManagerTest, CountsOnlyReportsForTheCurrentStep) {
  TutorialManager::IncrementTutorialStepCount(TutorialStep::Welcome);  // no manager yet: ignored
  auto* manager = w.CreateGameObject("TutorialManager")->AddComponent<TutorialManager>();
  TutorialManager::SetCurrentTutorialStep(TutorialStep::HireOperator);

  TutorialManager::IncrementTutorialStepCount(TutorialStep::HireOperator);
  TutorialManager::IncrementTutorialStepCount(TutorialStep::UnlockItem);
  TutorialManager::IncrementTutorialStepCount(TutorialStep::Finished);
  TutorialManager::IncrementTutorialStepCount(TutorialStep::HireOperator);
  // Of the four reports only the two for HireOperator match the current step.
  EXPECT_EQ(manager->TutorialStepCount(), 2);

  TutorialManager::SetCurrentTutorialStep(TutorialStep::UpperFloors);
  TutorialManager::IncrementTutorialStepCount(TutorialStep::HireOperator);
  // Moving on to UpperFloors leaves the count at 2, and a late report for the step before adds
  // nothing.
  EXPECT_EQ(manager->TutorialStepCount(), 2);
}

}  // namespace
