// The scripted tutorial: one routine per step shows the step's screen, tells the rest of the
// game through OnTutorialStep, waits until the player has done what the step asks, closes the
// screen, stores the next step and starts the next routine. The current step is stored, so a
// player who leaves mid-way resumes at the start of that step; the components where the player
// acts report their actions with IncrementTutorialStepCount, which counts only for the current
// step.
//
// The screens, the popup system and the hint layers live in the views; the scene builder hands
// them in as the hooks below, so this class knows only what they do.
#pragma once
#include <functional>

#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "model/TutorialProgress.h"
#include "model/TutorialStep.h"

namespace engine {
class GameObject;
}

namespace ZarvoGames::Tutorial {

class TutorialManager : public SceneSingleton<TutorialManager> {
 public:
  static constexpr const char* tutorialStepKey = TutorialProgress::tutorialStepKey;
  static constexpr const char* userNeedsTutorialKey = "Pressmora.UserNeedsTutorial";
  // One step's screen: Show returns how long its entrance takes; Hide starts the exit. Either
  // may be empty (nothing shown, no wait).
  struct Screen {
    std::function<float(bool withBackground)> Show;
    std::function<void()> Hide;
  };

  // A step reached a point other components act on; the int is the step's count then.
  engine::Event<TutorialStep, int> OnTutorialStep;
  // The given step has been completed.
  engine::Event<TutorialStep> OnTutorialEnd;

  // Set in the scene.
  engine::Ref<engine::GameObject> raycastBlocker;  // swallows every touch while active
  engine::Ref<engine::GameObject> continueButton;  // the welcome's; its tap calls ContinueToNextStep
  Screen welcomeScreen, unlockItemScreen, crushItemScreen, hireOperatorScreen, upperFloorsScreen;
  float welcomeWait = 2, unlockItemWait = 1.5f, crushItemWait = 2, waitAfterFrenzy = 20;
  // Whether any popup is open; the steps that wait for the screen to be clear ask it.
  std::function<bool()> isPopupOpen;

  // The stored step (TutorialProgress).
  static TutorialStep CurrentTutorialStep() { return TutorialProgress::CurrentTutorialStep(); }
  static void SetCurrentTutorialStep(TutorialStep step) { TutorialProgress::SetCurrentTutorialStep(step); }
  static bool IsTutorialInProgress() { return TutorialProgress::IsTutorialInProgress(); }
  // Counts one action for step when it is the current step; other reports are ignored.
  static void IncrementTutorialStepCount(TutorialStep step);
  // Stores Finished. With a manager in the scene the running step stops there too: its screen
  // closes, time runs again, and every component held back by the steps left is released as if
  // those steps had ended, so nothing waits for a step that will never come.
  static void ForceEndTutorial();

  void ContinueToNextStep() { continuePressed = true; }
  bool userNeedsTutorial() const;
  int TutorialStepCount() const { return tutorialStepCount; }
  void SetTutorialStepCount(int count) { tutorialStepCount = count; }

  // Decides, before any other component starts, whether this player goes through the tutorial.
  void Init() override;
  void Start() override;

 private:
  engine::Routine WelcomeRoutine();
  engine::Routine UnlockItemRoutine();
  engine::Routine CrushItemRoutine();
  engine::Routine HireOperatorRoutine();
  engine::Routine UpperFloorsRoutine();
  void StartStep(TutorialStep step);
  // The common end of every step: reports it, closes its screen, stores next, tells the others
  // and starts the next routine.
  void EndStep(TutorialStep step, TutorialStep next);
  void EndEarly();
  Screen& ScreenOf(TutorialStep step);
  bool PopupOpen() const { return isPopupOpen && isPopupOpen(); }
  void SetActive(engine::Ref<engine::GameObject>& go, bool on);
  void SetUserNeedsTutorial(bool value);

  bool continuePressed = false;
  bool startToReport = false;  // a new player's start, reported when the scene has started
  int tutorialStepCount = 0;  // actions counted for the current step; memory only
  TutorialStep running = TutorialStep::Finished;  // the step whose routine runs
  engine::RoutineId routine = 0;
};

}  // namespace ZarvoGames::Tutorial
