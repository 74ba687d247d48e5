// The tutorial's stored step: which step a player is at, read by every part of the game that
// holds back while the tutorial runs. The running tutorial (TutorialManager) writes it.
#pragma once
#include "model/TutorialStep.h"

namespace ZarvoGames::Tutorial {

class TutorialProgress {
 public:
  static constexpr const char* tutorialStepKey = "Pressmora.TutorialStep";

  // The stored step; Welcome when none is stored. A stored number that is no step reads as
  // Finished, so a damaged save cannot hold the player in a tutorial that never runs.
  static TutorialStep CurrentTutorialStep();
  static void SetCurrentTutorialStep(TutorialStep step);
  static bool IsTutorialInProgress() { return CurrentTutorialStep() != TutorialStep::Finished; }
  // Whether a stored number is one of the steps.
  static bool IsStep(int stored) {
    return stored >= static_cast<int>(TutorialStep::Finished) && stored <= static_cast<int>(TutorialStep::UpperFloors);
  }
};

}  // namespace ZarvoGames::Tutorial
