// Saves for tests that start a world in the middle of the tutorial: the stored step and the
// flag of a player who still has to finish it, as a player who left at that step has them.
// Finished stores a player who is done with it.
#pragma once
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "model/tutorial/TutorialManager.h"

namespace test_support {

inline void ResumeTutorialAt(engine::KeyValueStore& store, ZarvoGames::Tutorial::TutorialStep step) {
  using ZarvoGames::Tutorial::TutorialManager;
  using ZarvoGames::Tutorial::TutorialStep;
  store.SetInt(TutorialManager::tutorialStepKey, static_cast<int>(step));
  store.SetInt(TutorialManager::userNeedsTutorialKey, step == TutorialStep::Finished ? 0 : 1);
}

// The same in the current world's store.
inline void ResumeTutorialAt(ZarvoGames::Tutorial::TutorialStep step) {
  ResumeTutorialAt(engine::World::Current().Service<engine::KeyValueStore>(), step);
}

}  // namespace test_support
