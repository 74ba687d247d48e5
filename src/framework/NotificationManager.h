// Local notifications. None reach the phone in this build: every operation does nothing.
#pragma once
#include <cstdint>
#include <string_view>

namespace ZarvoGames {

class NotificationManager {
 public:
  static void ClearAllNotifications() {}
  // fireDate: a UTC file time.
  static void ScheduleNotification(std::string_view /*description*/, int64_t /*fireDate*/) {}
  static void ScheduleNotification(std::string_view /*title*/, std::string_view /*description*/,
                                   int64_t /*fireDate*/) {}
  static void RegisterNotificationConsent() {}
};

}  // namespace ZarvoGames
