/*
 * Opens the settings popup on a tap and stays subscribed to its events, which flip the stored
 * sound flag or show the leaderboard. In the early tutorial it hides its own button and waits for
 * the tutorial's end event to bring it back.
 */
#include "views/SettingsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/GameCenterManager.h"
#include "simulation/sound/SoundManager.h"
#include "views/PopupManager.h"
#include "views/PopupSettings.h"

namespace ZarvoGames {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

void SettingsHandler::Start() {
  const TutorialStep step = TutorialManager::CurrentTutorialStep();
  // Finished is tested on its own, so the result does not depend on where its value sorts among
  // the steps.
  if (step == TutorialStep::Finished || step > TutorialStep::UpperFloors) return;
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;  // nothing would bring the button back
  if (settingsButton) settingsButton->gameObject()->SetActive(false);
  tutorial_ = tutorial;
  tutorialListener_ = Listen(tutorial->OnTutorialEnd, [this](TutorialStep ended) { OnTutorialEnd(ended); });
}

void SettingsHandler::OnTutorialEnd(TutorialStep step) {
  // Other steps leave the subscription in place; once UpperFloors has ended the listener is
  // removed, as its work is done.
  if (step != TutorialStep::UpperFloors) return;
  if (settingsButton) settingsButton->gameObject()->SetActive(true);
  if (TutorialManager* tutorial = tutorial_.Get()) tutorial->OnTutorialEnd.Remove(tutorialListener_);
  tutorial_.Reset();
}

void SettingsHandler::OnSettingsTap() {
  Popup::PopupManager* popups = Popup::PopupManager::Instance();
  if (!popups) {
    engine::Log::Error("SettingsHandler: no PopupManager to show the settings");
    return;
  }
  PopupSettings* popup = popups->Show<PopupSettings>();
  if (!popup) return;
  // Init runs before the listeners are attached, so setting up the popup cannot flip the flag it
  // has just been given.
  popup->Init(IsSoundOn());
  Listen(popup->OnLeaderboardStateChange, [this] { OnLeaderboardButtonTap(); });
  Listen(popup->OnSoundStateChange, [this] { OnSoundButtonTap(); });
  SoundManager::PlaySound(AudioTypes::TabSelect, 3);
}

void SettingsHandler::OnLeaderboardButtonTap() {
  if (Framework::GameCenterManager* services = Framework::GameCenterManager::Instance()) services->ShowLeaderboard();
}

// The new value comes from the stored flag, not from the popup, so one event must mean exactly one
// flip.
void SettingsHandler::OnSoundButtonTap() { SettingsManager::SetIsSoundOn(!IsSoundOn()); }

}  // namespace ZarvoGames
