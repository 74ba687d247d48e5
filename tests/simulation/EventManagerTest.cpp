/*
 * Checks that a reported event is sent twice, as a design event and as a progression event, both
 * labelled with the number of days since the player's first day. The framework rig records what is
 * sent. Until a first day is stored in the user data, nothing goes out.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/FrameworkRig.h"
#include "model/economy/UserDataManager.h"
#include "simulation/EventManager.h"
#include "simulation/GameManager.h"

using framework_test::FrameworkRig;
using framework_test::SaveDir;
using ZarvoGames::EventManager;
using ZarvoGames::GameManager;
using ZarvoGames::UserDataManager;

namespace {

TEST(EventManagerTest, ReportsADesignAndAProgressionEventByThePlayersDayOnceTheFirstDayIsStored) {
  SaveDir dir;
  FrameworkRig rig(dir.Save());
  rig.Start();
  ZarvoGames::Framework::ZarvoFramework::StartGDPR();
  // Both classes keep a static instance, so they are cleared before new components are created and
  // again at the end, when this test's world is about to go away.
  UserDataManager::ResetForTests();
  EventManager::ResetForTests();
  auto* user = rig.world().CreateGameObject("User")->AddComponent<UserDataManager>();
  auto* events = rig.world().CreateGameObject("Events")->AddComponent<EventManager>();
  // Drops whatever the start-up has sent, so that only the reports below are counted.
  rig.events.clear();

  events->ReportEvent("ActiveProducts", 4);
  EXPECT_TRUE(rig.events.empty());  // no first day yet

  const int today = GameManager::TodayDayOfYear();
  struct Case {
    int daysAgo;
    int amount;
    const char* design;
  };
  for (const Case& c : {Case{0, 0, "Day0:ActiveProducts:0"}, Case{3, 5, "Day3:ActiveProducts:5"}}) {
    rig.events.clear();
    // On day 100 of the year, three days ago is day 97, and the report must say Day3.
    const int first = today - c.daysAgo;
    if (first < 0) continue;  // the first days of a year: the wrap is GameManager's to test
    user->SetFirstDay(first);
    events->ReportEvent("ActiveProducts", c.amount);
    ASSERT_EQ(rig.events.size(), 2u);
    EXPECT_EQ(rig.events[0].channel, "design");
    EXPECT_EQ(rig.events[0].name, c.design);
    EXPECT_EQ(rig.events[0].value, c.amount);
    const std::string day = "Day" + std::to_string(c.daysAgo);
    EXPECT_EQ(rig.events[1].channel, "progression");
    // The amount appears as text among the parts and again as a number in the event's value.
    EXPECT_EQ(rig.events[1].params,
              (nlohmann::json{{"status", "Start"}, {"parts", {day, "ActiveProducts", std::to_string(c.amount)}}}));
    EXPECT_EQ(rig.events[1].value, c.amount);
  }
  UserDataManager::ResetForTests();
  EventManager::ResetForTests();
}

}  // namespace
