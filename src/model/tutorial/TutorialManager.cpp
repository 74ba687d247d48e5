#include "model/tutorial/TutorialManager.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZarvoGames::Tutorial {

namespace {
engine::KeyValueStore& Store() { return engine::World::Current().Service<engine::KeyValueStore>(); }
}  // namespace

TutorialStep TutorialManager::CurrentTutorialStep() {
  const int stored = Store().GetInt(tutorialStepKey, static_cast<int>(TutorialStep::Welcome));
  if (stored < static_cast<int>(TutorialStep::Finished) || stored > static_cast<int>(TutorialStep::UpperFloors))
    return TutorialStep::Finished;
  return static_cast<TutorialStep>(stored);
}

void TutorialManager::SetCurrentTutorialStep(TutorialStep step) {
  Store().SetInt(tutorialStepKey, static_cast<int>(step));
}

void TutorialManager::IncrementTutorialStepCount(TutorialStep step) {
  if (step != CurrentTutorialStep()) return;
  if (TutorialManager* manager = Instance()) ++manager->tutorialStepCount;
}

}  // namespace ZarvoGames::Tutorial
