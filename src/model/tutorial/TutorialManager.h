// The scripted tutorial. The current step is stored, so a player who leaves mid-way resumes
// at the start of that step; the components where the player acts report their actions with
// IncrementTutorialStepCount, which counts only for the current step.
#pragma once
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "model/tutorial/TutorialStep.h"

namespace ZarvoGames::Tutorial {

class TutorialManager : public SceneSingleton<TutorialManager> {
 public:
  static constexpr const char* tutorialStepKey = "Pressmora.TutorialStep";
  static constexpr const char* userNeedsTutorialKey = "Pressmora.UserNeedsTutorial";

  // A step reached a point other components act on; the int is the step's count then.
  engine::Event<TutorialStep, int> OnTutorialStep;
  // The given step has been completed.
  engine::Event<TutorialStep> OnTutorialEnd;

  // The stored step; Welcome when none is stored. A stored number that is no step reads as
  // Finished, so a damaged save cannot hold the player in a tutorial that never runs.
  static TutorialStep CurrentTutorialStep();
  static void SetCurrentTutorialStep(TutorialStep step);
  static bool IsTutorialInProgress() { return CurrentTutorialStep() != TutorialStep::Finished; }
  // Counts one action for step when it is the current step; other reports are ignored.
  static void IncrementTutorialStepCount(TutorialStep step);
  // Running routines are not stopped.
  static void ForceEndTutorial() { SetCurrentTutorialStep(TutorialStep::Finished); }

  int TutorialStepCount() const { return tutorialStepCount; }
  void SetTutorialStepCount(int count) { tutorialStepCount = count; }

 private:
  int tutorialStepCount = 0;  // actions counted for the current step; memory only
};

}  // namespace ZarvoGames::Tutorial
