/*
 * Keeps the scheduled notifications as one JSON array under a single key of the key-value store,
 * and the consent mark under another. No copy is held in memory: Schedule reads the array, adds an
 * entry and writes the whole list back, so the store is the one state the methods share.
 */
#include "engine/services/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/FileTime.h"

namespace engine {

void LocalNotifications::Schedule(std::string_view title, std::string_view description, int64_t fireTime) {
  std::vector<ScheduledNotification> list = Scheduled();
  list.push_back({std::string(title), std::string(description), fireTime});
  Write(list);
  const UtcDateTime at = FileTime::ToUtc(fireTime);
  Log::Debug("notification scheduled for %04d-%02d-%02d %02d:%02d UTC: %.*s", at.year, at.month, at.day, at.hour,
             at.minute, static_cast<int>(description.size()), description.data());
}

void LocalNotifications::ClearAll() {
  KeyValueStore& store = world_.Service<KeyValueStore>();
  if (store.HasKey(kStoreKey)) store.DeleteKey(kStoreKey);
}

void LocalNotifications::RegisterConsent() {
  ConsentAsked();  // keeps a damaged value aside before it is written over
  world_.Service<KeyValueStore>().SetInt(kConsentKey, 1);
}

bool LocalNotifications::ConsentAsked() const {
  KeyValueStore& store = world_.Service<KeyValueStore>();
  return store.ReadIntKeepingAside(kConsentKey, 0, 0, 1).value > 0;
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
  std::vector<ScheduledNotification> list;
  const std::string text = world_.Service<KeyValueStore>().GetString(kStoreKey);
  if (text.empty()) return list;
  // With exceptions off, malformed text gives a discarded value, which is not an array and so ends
  // as an empty list.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return list;
  for (const nlohmann::json& n : j) {
    int64_t fire = 0;
    // A missing field comes back as null and fails the string test, so the lookups by key below
    // find their fields. One bad entry makes the whole list count as empty.
    if (!n.is_object() || !n.value("title", nlohmann::json()).is_string() ||
        !n.value("description", nlohmann::json()).is_string() || !n.value("fireTime", nlohmann::json()).is_string() ||
        !FileTime::Parse(n["fireTime"].get<std::string>(), fire))
      return {};
    list.push_back({n["title"].get<std::string>(), n["description"].get<std::string>(), fire});
  }
  return list;
}

// Replaces the whole stored list. Times are stored as text in the form that Scheduled parses back.
void LocalNotifications::Write(const std::vector<ScheduledNotification>& list) {
  nlohmann::json j = nlohmann::json::array();
  for (const ScheduledNotification& n : list)
    j.push_back({{"title", n.title}, {"description", n.description}, {"fireTime", FileTime::Format(n.fireTime)}});
  world_.Service<KeyValueStore>().SetString(kStoreKey, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
