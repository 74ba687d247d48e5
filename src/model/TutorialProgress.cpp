#include "model/TutorialProgress.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZarvoGames::Tutorial {

namespace {
engine::KeyValueStore& Store() { return engine::World::Current().Service<engine::KeyValueStore>(); }
}  // namespace

TutorialStep TutorialProgress::CurrentTutorialStep() {
  const int stored = Store().GetInt(tutorialStepKey, static_cast<int>(TutorialStep::Welcome));
  return IsStep(stored) ? static_cast<TutorialStep>(stored) : TutorialStep::Finished;
}

void TutorialProgress::SetCurrentTutorialStep(TutorialStep step) {
  engine::KeyValueStore& store = Store();
  // A step outside the known ones (a damaged save) is read as finished; keep it before it goes.
  store.ReadIntKeepingAside(tutorialStepKey, 0, static_cast<int>(TutorialStep::Finished),
                            static_cast<int>(TutorialStep::UpperFloors));
  store.SetInt(tutorialStepKey, static_cast<int>(step));
}

}  // namespace ZarvoGames::Tutorial
