/*
 * Pins the numbers, names and groups of the AudioTypes members, so that reordering or renaming one
 * shows up as a failure. Chosen members are checked against fixed numbers, the whole range is sent
 * through the name lookup and back, and a few members are sampled for their group.
 */
#include <gtest/gtest.h>

#include "model/AudioTypes.h"

using namespace ZarvoGames;

TEST(AudioTypesTest, ValuesFollowTheListOrder) {
  EXPECT_EQ(kAudioTypeCount, 138);
  struct Case {
    AudioTypes type;
    int value;
    const char* name;
  };
  // Several rows sit on either side of a border, such as Outside at 4 and AlarmClock1Crush at 5,
  // so a member inserted earlier in the list shifts the rows after it and fails here.
  const Case cases[] = {
      {AudioTypes::ButtonClick, 0, "ButtonClick"},
      {AudioTypes::Outside, 4, "Outside"},
      {AudioTypes::AlarmClock1Crush, 5, "AlarmClock1Crush"},
      {AudioTypes::Egg1Crush, 39, "Egg1Crush"},
      {AudioTypes::SpecialItemZarvoSpawn, 88, "SpecialItemZarvoSpawn"},
      {AudioTypes::PiggyBank1Stuck, 103, "PiggyBank1Stuck"},
      {AudioTypes::Popup, 104, "Popup"},
      {AudioTypes::ShutterOpen, 120, "ShutterOpen"},
      {AudioTypes::FrenzySpark, 129, "FrenzySpark"},
      {AudioTypes::Phone3Crush, 130, "Phone3Crush"},
      {AudioTypes::Pirate3Stuck, 137, "Pirate3Stuck"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.type), c.value) << c.name;
    EXPECT_EQ(AudioTypeName(c.type), c.name);
    EXPECT_EQ(AudioTypeFromName(c.name), c.type) << c.name;
  }
}

TEST(AudioTypesTest, NameLookupIsExactAndRoundTrips) {
  for (int i = 0; i < kAudioTypeCount; ++i) {
    const auto type = static_cast<AudioTypes>(i);
    // Two members sharing a name would fail, since the lookup can return just one of them.
    ASSERT_EQ(AudioTypeFromName(AudioTypeName(type)), type) << i;
  }
  EXPECT_FALSE(AudioTypeFromName("buttonclick"));
  EXPECT_FALSE(AudioTypeFromName(""));
  // The count, 138, is the first value past the end and gets an empty name.
  EXPECT_TRUE(AudioTypeName(static_cast<AudioTypes>(kAudioTypeCount)).empty());
}

TEST(AudioTypesTest, GroupsByKind) {
  EXPECT_EQ(AudioGroupName(AudioTypes::ButtonClick), "Interface");
  EXPECT_EQ(AudioGroupName(AudioTypes::CashCollect), "Interface");
  EXPECT_EQ(AudioGroupName(AudioTypes::Can2Stuck), "Products");
  EXPECT_EQ(AudioGroupName(AudioTypes::Pirate1Crush), "Products");
  EXPECT_EQ(AudioGroupName(AudioTypes::Machine3Stop), "Machines");
  EXPECT_EQ(AudioGroupName(AudioTypes::FrenzyLoop), "Effects");
  EXPECT_EQ(AudioGroupName(AudioTypes::Factory2), "Ambience");
}
