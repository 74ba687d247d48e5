/*
 * Runs the start-up steps of a session and passes requests on to other parts of the game through
 * events. Start applies the stored background, records a new player's first day, then handles
 * offline earnings and notification consent. Machine upgrades are routed through the factory
 * manager, while popups, panels and special products are only announced here for listeners to act
 * on.
 */
#include "simulation/GameManager.h"

#include <chrono>

#include "model/bonus/OfflineEarningsHandler.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/WallClock.h"
#include "simulation/EventManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "framework/NotificationManager.h"

namespace ZarvoGames {

// From day 364 to day 2 the difference is -362, and adding 365 gives 3 days.
int32_t GameManager::DayCount(int32_t today, int32_t firstDay) {
  const int32_t days = today - firstDay;
  return days < 0 ? days + 365 : days;
}

int32_t GameManager::TodayDayOfYear() {
  using namespace std::chrono;
  const auto now = floor<days>(engine::WallClock::Current().Now());
  const year_month_day date{now};
  const sys_days newYear{date.year() / January / 1};
  // The difference from 1 January is 0 on that day itself, so 1 is added to start the count at 1.
  return static_cast<int32_t>((now - newYear).count()) + 1;
}

int32_t GameManager::DayCount() const {
  UserDataManager* user = UserDataManager::Instance();
  // Without user data the first day counts as 0, so the result is simply today's number.
  return DayCount(TodayDayOfYear(), user ? user->GetFirstDay() : 0);
}

engine::Color GameManager::ParseBackgroundColor(const std::string& text) {
  engine::Color color = engine::Color::Clear();
  const std::string html = "#" + text;
  if (engine::Color::FromHex(html.c_str(), color)) return color;
  // Returned afresh, so the result does not depend on what a failed parse left in color.
  return engine::Color::Clear();
}

void GameManager::Awake() { NotificationManager::ClearAllNotifications(); }

void GameManager::Start() {
  ApplyBackgroundColor();
  UserDataManager* user = UserDataManager::Instance();
  if (user && user->IsNewUser()) {
    // Stored for a new user only, so later starts keep the day that DayCount measures from.
    user->SetFirstDay(TodayDayOfYear());
    if (EventManager* events = EventManager::Instance()) events->ReportEvent("ActiveProducts", 0);
  }
  if (offlineEarnings) offlineEarnings->HandleOfflineEarnings();
  NotificationManager::RegisterNotificationConsent();
}

void GameManager::ApplyBackgroundColor() {
  engine::KeyValueStore& store = world().Service<engine::KeyValueStore>();
  // With no stored colour the scene's background images stay as they are.
  if (!store.HasKey(BgColorKey)) return;
  for (const engine::Ref<engine::GameObject>& image : backgroundImages)
    if (image) image->SetActive(false);
  engine::GameObject* panel = backgroundJustColorPanel.Get();
  if (!panel) return;
  panel->SetActive(true);
  if (auto* renderer = panel->GetComponent<engine::SpriteRenderer>())
    renderer->SetColor(ParseBackgroundColor(store.GetString(BgColorKey)));
}

// A size upgrade changes the target floor alone, while a speed upgrade is broadcast to whoever
// listens. Other types do nothing here.
void GameManager::MachineUpgrades(MachineUpgradeTypes type) {
  FactoryManager* manager = FactoryManager::Instance();
  if (!manager) return;
  if (type == MachineUpgradeTypes::MachineSize) {
    if (Factory* floor = manager->ActiveFactory()) floor->UpgradeMachineSize();
  } else if (type == MachineUpgradeTypes::MachineSpeed) {
    if (manager->OnMachineSpeedUpgrade.HasListeners()) manager->OnMachineSpeedUpgrade.Raise();
  }
}

void GameManager::ActivateNotificationPanel() {
  OnNotificationPanelActivate.Raise();
}

void GameManager::DeactivateNotificationPanel() {
  OnNotificationPanelDeactivate.Raise();
}

void GameManager::ShowLoadingPopup() { OnShowLoadingPopup.Raise(); }

void GameManager::HideLoadingPopup() { OnHideLoadingPopup.Raise(); }

void GameManager::SpecialProductSpawn() {
  // The value true marks the request as a first spawn and is handed through the factory manager to
  // the floor's product factory.
  if (OnSpecialProductSpawn.HasListeners()) OnSpecialProductSpawn.Raise(true);
}

}  // namespace ZarvoGames
