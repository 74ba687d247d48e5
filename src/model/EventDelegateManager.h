// The hub of game-wide events: the part that makes a change raises it here, the parts that
// must learn of it listen. Raising an event without listeners does nothing.
#pragma once
#include <cstdint>

#include "model/BoosterType.h"
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "model/GameStates.h"

namespace ZarvoGames {

class EventDelegateManager : public SceneSingleton<EventDelegateManager> {
 public:
  engine::Event<GameStates> OnStateChange;
  engine::Event<int32_t> OnScoreChange;
  engine::Event<> OnGameStarted;
  engine::Event<> OnInitialTouch;
  engine::Event<> OnOfflineEarningsPresent;
  engine::Event<bool> OnGameOver;
  engine::Event<bool> OnLevelComplete;
  engine::Event<float> OnProgressChange;  // fraction of the experience the next level needs
  engine::Event<> OnShowNotificationRequestPanel;
  engine::Event<> OnExpUpdate;
  engine::Event<> OnLevelChange;
  engine::Event<Bonus::BoosterType> OnBoostBegin;
  engine::Event<Bonus::BoosterType> OnBoostEnd;
  engine::Event<Bonus::BoosterType, bool, bool> OnVipBoostButtonVisibilityChange;

  // Registered by the first read of Instance(), not when created.
  void Awake() override {}
};

}  // namespace ZarvoGames
