// The main screen's settings button: opens the settings popup and answers its leaderboard and
// sound buttons. Hidden while the tutorial runs, until its UpperFloors step ends.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "model/tutorial/TutorialManager.h"
#include "model/SettingsManager.h"

namespace ZarvoGames {

class SettingsHandler : public ZGBehaviour {
 public:
  // Flipped with every sound toggle; nothing reads it (the mute is the sound manager's).
  static constexpr const char* SoundSettingsKey = SettingsManager::SoundSettingsKey;

  // Scene set-up.
  engine::Ref<engine::Button> settingsButton;

  // The "SoundSettings" flag, read once and cached.
  static bool IsSoundOn() { return SettingsManager::IsSoundOn(); }

  void Start() override;
  // Bound to settingsButton.
  void OnSettingsTap();
  void OnLeaderboardButtonTap();
  void OnSoundButtonTap();

 private:
  void OnTutorialEnd(Tutorial::TutorialStep step);

  engine::Ref<Tutorial::TutorialManager> tutorial_;
  engine::ListenerId tutorialListener_ = 0;
};

}  // namespace ZarvoGames
