#include "model/tutorial/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "framework/ZarvoFramework.h"
#include "model/bonus/BoostManager.h"
#include "model/economy/UserDataManager.h"

namespace ZarvoGames::Tutorial {

using engine::NextFrame;
using engine::WaitForSeconds;
using engine::WaitUntil;

namespace {

engine::KeyValueStore& Store() { return engine::World::Current().Service<engine::KeyValueStore>(); }

bool FrenzyRunning() {
  const Bonus::BoostManager* boosts = Bonus::BoostManager::Instance();
  return boosts && boosts->IsBoostActive(Bonus::BoosterType::ManagerFrenzy);
}

}  // namespace

void TutorialManager::IncrementTutorialStepCount(TutorialStep step) {
  if (step != CurrentTutorialStep()) return;
  if (TutorialManager* manager = Instance()) ++manager->tutorialStepCount;
}

void TutorialManager::ForceEndTutorial() {
  if (TutorialManager* manager = Instance()) manager->EndEarly();
  SetCurrentTutorialStep(TutorialStep::Finished);
}

bool TutorialManager::userNeedsTutorial() const { return Store().GetInt(userNeedsTutorialKey, 0) == 1; }

void TutorialManager::SetUserNeedsTutorial(bool value) { Store().SetInt(userNeedsTutorialKey, value ? 1 : 0); }

void TutorialManager::Init() {
  const UserDataManager* user = UserDataManager::Instance();
  if (user && user->IsNewUser()) {
    startToReport = true;
    SetUserNeedsTutorial(true);
  }
  // A stored number that is no step reads as Finished, but says nothing of the flag: it stays.
  const int stored = Store().GetInt(tutorialStepKey, static_cast<int>(TutorialStep::Welcome));
  const bool storedIsStep = TutorialProgress::IsStep(stored);
  if (!IsTutorialInProgress()) {
    if (storedIsStep) SetUserNeedsTutorial(false);
  } else if (!userNeedsTutorial() && Store().HasKey(tutorialStepKey)) {
    // Only the tutorial's own steps store a step that is not Finished: such a step says the
    // player is in the middle of it, whatever the flag beside it reads after a damaged save.
    SetUserNeedsTutorial(true);
  }
  // A player who is not new and never stored a step does not meet the tutorial; the others'
  // Start must read that already.
  if (!userNeedsTutorial()) SetCurrentTutorialStep(TutorialStep::Finished);
}

void TutorialManager::Start() {
  // Sent as the scene starts, once the framework, made before this manager, has started the
  // analytics: an app event before that is dropped.
  if (startToReport) Framework::ZarvoFramework::TrackAppEvent("tutorial_start");
  startToReport = false;
  if (!userNeedsTutorial()) return;
  const TutorialStep step = CurrentTutorialStep();
  if (IsTutorialInProgress() && step <= TutorialStep::CrushItem) SetActive(raycastBlocker, true);
  SetActive(continueButton, false);
  StartStep(step);
}

void TutorialManager::SetActive(engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

TutorialManager::Screen& TutorialManager::ScreenOf(TutorialStep step) {
  switch (step) {
    case TutorialStep::Welcome: return welcomeScreen;
    case TutorialStep::UnlockItem: return unlockItemScreen;
    case TutorialStep::CrushItem: return crushItemScreen;
    case TutorialStep::HireOperator: return hireOperatorScreen;
    default: return upperFloorsScreen;
  }
}

void TutorialManager::StartStep(TutorialStep step) {
  running = step;
  routine = 0;
  if (step != TutorialStep::Finished) SetCurrentTutorialStep(step);  // the first start stores Welcome too
  switch (step) {
    case TutorialStep::Welcome: routine = StartRoutine(WelcomeRoutine()); break;
    case TutorialStep::UnlockItem: routine = StartRoutine(UnlockItemRoutine()); break;
    case TutorialStep::CrushItem: routine = StartRoutine(CrushItemRoutine()); break;
    case TutorialStep::HireOperator: routine = StartRoutine(HireOperatorRoutine()); break;
    case TutorialStep::UpperFloors: routine = StartRoutine(UpperFloorsRoutine()); break;
    case TutorialStep::Finished: break;
  }
}

void TutorialManager::EndStep(TutorialStep step, TutorialStep next) {
  Framework::ZarvoFramework::TrackAppEvent("tutorial_step_complete", {{"step", static_cast<int64_t>(step)}});
  if (Screen& screen = ScreenOf(step); screen.Hide) screen.Hide();
  SetCurrentTutorialStep(next);
  OnTutorialEnd.Raise(step);
  if (next == TutorialStep::Finished) {
    running = TutorialStep::Finished;
    routine = 0;
    OnTutorialStep.Raise(TutorialStep::Finished, tutorialStepCount);
    return;
  }
  StartStep(next);
}

// A step cut short leaves nothing behind that only its end would undo.
void TutorialManager::EndEarly() {
  if (running == TutorialStep::Finished) return;
  const TutorialStep from = running;
  running = TutorialStep::Finished;
  if (routine) StopRoutine(routine);
  routine = 0;
  engine::Time::SetTimeScale(1);
  if (Screen& screen = ScreenOf(from); screen.Hide) screen.Hide();
  SetActive(continueButton, false);
  SetActive(raycastBlocker, false);
  continuePressed = false;
  SetCurrentTutorialStep(TutorialStep::Finished);
  for (int s = static_cast<int>(from); s <= static_cast<int>(TutorialStep::UpperFloors); ++s)
    OnTutorialEnd.Raise(static_cast<TutorialStep>(s));
  OnTutorialStep.Raise(TutorialStep::Finished, tutorialStepCount);
}

engine::Routine TutorialManager::WelcomeRoutine() {
  co_await WaitForSeconds(welcomeWait);
  OnTutorialStep.Raise(TutorialStep::Welcome, 0);
  const float appear = welcomeScreen.Show ? welcomeScreen.Show(true) : 0;
  co_await WaitForSeconds(appear);
  SetActive(continueButton, true);
  co_await WaitUntil([this] { return continuePressed; });
  continuePressed = false;
  SetActive(continueButton, false);
  EndStep(TutorialStep::Welcome, TutorialStep::UnlockItem);
}

engine::Routine TutorialManager::UnlockItemRoutine() {
  co_await WaitForSeconds(unlockItemWait);
  OnTutorialStep.Raise(TutorialStep::UnlockItem, 0);
  tutorialStepCount = 0;
  const float appear = unlockItemScreen.Show ? unlockItemScreen.Show(true) : 0;
  co_await WaitForSeconds(appear);
  SetActive(raycastBlocker, false);
  co_await WaitUntil([this] { return tutorialStepCount > 0; });  // a product bought
  SetActive(raycastBlocker, true);
  EndStep(TutorialStep::UnlockItem, TutorialStep::CrushItem);
}

engine::Routine TutorialManager::CrushItemRoutine() {
  co_await WaitForSeconds(crushItemWait);
  tutorialStepCount = 0;
  OnTutorialStep.Raise(TutorialStep::CrushItem, 0);
  co_await WaitUntil([this] { return tutorialStepCount > 0; });  // the first product is at the machine
  const float appear = crushItemScreen.Show ? crushItemScreen.Show(false) : 0;
  co_await WaitForSeconds(appear);
  // The product waits under the machine for the player's first press; the screen's entrance
  // and this wait run on real time.
  engine::Time::SetTimeScale(0);
  SetActive(raycastBlocker, false);
  OnTutorialStep.Raise(TutorialStep::CrushItem, 1);
  co_await WaitUntil([this] { return tutorialStepCount > 1; });
  engine::Time::SetTimeScale(1);
  EndStep(TutorialStep::CrushItem, TutorialStep::HireOperator);
}

engine::Routine TutorialManager::HireOperatorRoutine() {
  co_await NextFrame();
  tutorialStepCount = 0;
  OnTutorialStep.Raise(TutorialStep::HireOperator, 0);
  co_await WaitUntil([this] { return tutorialStepCount >= kHireOperatorCrushes; });
  tutorialStepCount = kHireOperatorCrushes;
  co_await WaitUntil([this] { return !PopupOpen(); });
  OnTutorialStep.Raise(TutorialStep::HireOperator, kHireOperatorCrushes);
  if (hireOperatorScreen.Show) hireOperatorScreen.Show(true);
  co_await WaitUntil([this] { return tutorialStepCount > kHireOperatorCrushes; });  // the free operator tapped
  EndStep(TutorialStep::HireOperator, TutorialStep::UpperFloors);
}

engine::Routine TutorialManager::UpperFloorsRoutine() {
  co_await WaitUntil([] { return !FrenzyRunning(); });
  co_await WaitForSeconds(waitAfterFrenzy);
  co_await WaitUntil([this] { return !PopupOpen(); });
  co_await WaitForSeconds(1);
  if (upperFloorsScreen.Show) upperFloorsScreen.Show(false);
  OnTutorialStep.Raise(TutorialStep::UpperFloors, 0);  // the floor camera lets go of its lock
  tutorialStepCount = 0;
  co_await WaitUntil([this] { return tutorialStepCount > 0; });  // the camera is on its way
  EndStep(TutorialStep::UpperFloors, TutorialStep::Finished);
}

}  // namespace ZarvoGames::Tutorial
