/*
 * Calls the static NotificationManager while a World is alive and reads the result from that
 * world's LocalNotifications service, following two scheduled messages through to the consent
 * request and the clearing.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/LocalNotifications.h"
#include "framework/NotificationManager.h"

using namespace ZarvoGames;

namespace {

TEST(NotificationManagerTest, ReachesTheWorldsBackEnd) {
  engine::World w;
  NotificationManager::ScheduleNotification("Your operators earned 3k. Tap to collect!", 1000);
  NotificationManager::ScheduleNotification("Pressmora", "with a title", 2000);
  // A reference, so the later checks see what the consent and clear calls change.
  const auto& backend = w.Service<engine::LocalNotifications>();
  EXPECT_EQ(backend.Scheduled(), (std::vector<engine::ScheduledNotification>{
                                     {"", "Your operators earned 3k. Tap to collect!", 1000}, {"Pressmora", "with a title", 2000}}));
  NotificationManager::RegisterNotificationConsent();
  EXPECT_TRUE(backend.ConsentAsked());
  NotificationManager::ClearAllNotifications();
  EXPECT_TRUE(backend.Scheduled().empty());
}

}  // namespace
