/*
 * Labels a market count with the player's day and sends it through the framework as two analytics
 * events, one design and one progression.
 */
#include "simulation/EventManager.h"

#include "framework/ZarvoFramework.h"
#include "framework/analytics/ZarvoAnalytics.h"
#include "model/economy/UserDataManager.h"
#include "simulation/GameManager.h"

namespace ZarvoGames {

std::string EventManager::EventName(int day, std::string_view description, int amount) {
  std::string name = "Day" + std::to_string(day);
  name.append(":").append(description).append(":").append(std::to_string(amount));
  return name;
}

void EventManager::ReportEvent(std::string_view description, int amount) {
  const UserDataManager* user = UserDataManager::Instance();
  // The day is counted from the stored first day, so without it there is no label to report under.
  if (!user || !user->HasFirstDay()) return;
  const GameManager* game = GameManager::Instance();
  // While there is no game manager, the day is worked out from today and the first day.
  const int day = game ? game->DayCount() : GameManager::DayCount(GameManager::TodayDayOfYear(), user->GetFirstDay());
  const std::string dayText = "Day" + std::to_string(day);
  Framework::ZarvoFramework::TrackDesignEvent(EventName(day, description, amount), static_cast<float>(amount));
  Framework::ZarvoFramework::TrackProgressionEvent(Analytics::ProgressionStatus::Start, dayText, description,
                                                   std::to_string(amount), amount);
}

}  // namespace ZarvoGames
