// The game's own start-up steps (background colour, a new player's first day, offline
// earnings, notification consent), the action for a bought machine upgrade on the shown
// floor, the request for a special product and the loading popup.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/SceneSingleton.h"
#include "model/economy/MachineUpgradeTypes.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ZarvoGames {

class BonusManager;
namespace Bonus {
class OfflineEarningsHandler;
}

class GameManager : public SceneSingleton<GameManager> {
 public:
  static constexpr const char* BgColorKey = "BgColorKey";

  std::vector<engine::Ref<engine::GameObject>> backgroundImages;  // hidden when a colour is stored
  engine::Ref<engine::GameObject> backgroundJustColorPanel;      // has a sprite renderer
  engine::Ref<Bonus::OfflineEarningsHandler> offlineEarnings;
  // Raised by Activate/DeactivateNotificationPanel; the scene wires the notification panel.
  engine::Event<> OnNotificationPanelActivate;
  engine::Event<> OnNotificationPanelDeactivate;
  engine::Ref<BonusManager> bonusManager;
  engine::Event<bool> OnSpecialProductSpawn;  // asks the factory manager for a special product
  // Raised by Show/HideLoadingPopup; the scene wires the loading popup to them.
  engine::Event<> OnShowLoadingPopup;
  engine::Event<> OnHideLoadingPopup;

  // Days since the player's first start, by UTC day of the year (wrapping at the new year).
  int32_t DayCount() const;
  // The same from given days of the year: today - first, plus 365 when negative.
  static int32_t DayCount(int32_t today, int32_t firstDay);
  // The UTC date's day of the year, 1..366.
  static int32_t TodayDayOfYear();
  // "RRGGBBAA" (or "RRGGBB") in hexadecimal; a text that does not parse gives transparent black.
  static engine::Color ParseBackgroundColor(const std::string& text);

  void MachineUpgrades(MachineUpgradeTypes type);
  void ActivateNotificationPanel();
  void DeactivateNotificationPanel();
  void SpecialProductSpawn();
  // A loading popup unless one is open already; its close, if one is open.
  void ShowLoadingPopup();
  void HideLoadingPopup();

  // Registered by the first read of Instance(); creation clears the scheduled notifications.
  void Awake() override;
  void Start() override;

 private:
  void ApplyBackgroundColor();
};

}  // namespace ZarvoGames
