/*
 * Checks that scheduled notifications are kept in the world's KeyValueStore under a single key, so
 * that another LocalNotifications on the same world reads the same list, clearing removes the key,
 * and a stored value of the wrong form reads as an empty list.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/LocalNotifications.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/FileTime.h"

using namespace engine;

namespace {

TEST(LocalNotificationsTest, RecordsWhatIsScheduledInTheStoreUntilCleared) {
  World w;
  LocalNotifications& n = w.Service<LocalNotifications>();
  EXPECT_TRUE(n.Scheduled().empty());
  const int64_t day = FileTime::FromUtc(2024, 5, 2, 9, 30);
  n.Schedule("Pressmora", "Your factory has crushed 1.5k. \"Come back\"", day);
  // An empty title, letters beyond ASCII and a line break must come back from the stored text
  // unchanged.
  n.Schedule("", "Ünïcode and a \n line break", day + FileTime::kTicksPerDay);
  const std::vector<ScheduledNotification> expected = {
      {"Pressmora", "Your factory has crushed 1.5k. \"Come back\"", day},
      {"", "Ünïcode and a \n line break", day + FileTime::kTicksPerDay}};
  EXPECT_EQ(n.Scheduled(), expected);
  // Another reader of the same store (the developer panel) sees the same list.
  EXPECT_EQ(LocalNotifications(w).Scheduled(), expected);
  n.ClearAll();
  EXPECT_TRUE(n.Scheduled().empty());
  EXPECT_FALSE(w.Service<KeyValueStore>().HasKey(LocalNotifications::kStoreKey));

  EXPECT_FALSE(n.ConsentAsked());
  n.RegisterConsent();
  EXPECT_TRUE(n.ConsentAsked());
}

TEST(LocalNotificationsTest, ADamagedRecordReadsAsNothingScheduledAndIsReplacedByTheNextOne) {
  // Each sample goes wrong one step further in: the text, the outer array, its element, then the
  // time and the description of an element.
  for (const char* damaged : {"not json", "{}", "[1]", R"([{"title":"a","description":"b","fireTime":"soon"}])",
                              R"([{"title":"a","description":7,"fireTime":"1"}])"}) {
    World w;
    w.Service<KeyValueStore>().SetString(LocalNotifications::kStoreKey, damaged);
    LocalNotifications& n = w.Service<LocalNotifications>();
    EXPECT_TRUE(n.Scheduled().empty()) << damaged;
    n.Schedule("t", "d", 42);
    EXPECT_EQ(n.Scheduled(), (std::vector<ScheduledNotification>{{"t", "d", 42}})) << damaged;
  }
}

}  // namespace
