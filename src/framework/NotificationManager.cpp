/*
 * Forwards static notification calls to the current world's back-end. The world is looked up on
 * each call, so no pointer outlives a change of world.
 */
#include "framework/NotificationManager.h"

#include "engine/core/World.h"
#include "engine/services/LocalNotifications.h"

namespace ZarvoGames {

namespace {
// Null when there is no current world; each caller checks for it.
engine::LocalNotifications* Backend() {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? &w->Service<engine::LocalNotifications>() : nullptr;
}
}  // namespace

void NotificationManager::ClearAllNotifications() {
  if (auto* b = Backend()) b->ClearAll();
}

void NotificationManager::ScheduleNotification(std::string_view description, int64_t fireDate) {
  // The empty first argument selects the three-argument overload and stands for "no title".
  ScheduleNotification({}, description, fireDate);
}

void NotificationManager::ScheduleNotification(std::string_view title, std::string_view description, int64_t fireDate) {
  if (auto* b = Backend()) b->Schedule(title, description, fireDate);
}

void NotificationManager::RegisterNotificationConsent() {
  if (auto* b = Backend()) b->RegisterConsent();
}

}  // namespace ZarvoGames
