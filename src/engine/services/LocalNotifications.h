// Local notifications as the phone's system would deliver them. This platform has no
// notification daemon, so the back-end records what is scheduled instead: each one in the log
// (at debug level) and the whole list in the store under kStoreKey, a JSON array of
// {"title", "description", "fireTime"} with the fire time as file-time text, for the developer
// panel and for tests to read. One per world (world.Service<LocalNotifications>()).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct ScheduledNotification {
  std::string title;
  std::string description;
  int64_t fireTime = 0;  // UTC file time
  bool operator==(const ScheduledNotification&) const = default;
};

class LocalNotifications {
 public:
  static constexpr const char* kStoreKey = "LocalNotifications.Scheduled";
  static constexpr const char* kConsentKey = "LocalNotifications.ConsentAsked";

  explicit LocalNotifications(World& world) : world_(world) {}

  void Schedule(std::string_view title, std::string_view description, int64_t fireTime);
  void ClearAll();
  // The player is asked once whether the game may notify; the system remembers the answer, so
  // this only records that it was asked.
  void RegisterConsent();
  bool ConsentAsked() const;

  // What is scheduled, first scheduled first; a damaged record reads as empty.
  std::vector<ScheduledNotification> Scheduled() const;

 private:
  void Write(const std::vector<ScheduledNotification>& list);

  World& world_;
};

}  // namespace engine
