// The game's entry to the phone's local notifications, over the platform's back-end (which on
// this platform records what is scheduled: engine/services/LocalNotifications.h). Without a
// current world every operation does nothing.
#pragma once
#include <cstdint>
#include <string_view>

namespace ZarvoGames {

class NotificationManager {
 public:
  static void ClearAllNotifications();
  // fireDate: a UTC file time. Without a title the system shows the app's name.
  static void ScheduleNotification(std::string_view description, int64_t fireDate);
  static void ScheduleNotification(std::string_view title, std::string_view description, int64_t fireDate);
  static void RegisterNotificationConsent();
};

}  // namespace ZarvoGames
