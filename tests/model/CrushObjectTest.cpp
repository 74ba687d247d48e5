/*
 * Checks the table that turns a crush object number into the key of its effect pool. One test
 * compares chosen members, through both the view and the string pointer lookup, with the key they
 * should give; the other walks the whole enumeration and compares the keys it yields, in order,
 * with a fixed list.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/CrushObject.h"

namespace {

using ZarvoGames::CrushObject;
using ZarvoGames::CrushPoolKey;
using ZarvoGames::CrushPoolKeyString;

// The type is a plain integer so that a row can hold numbers outside the enumeration, such as -1
// or 68.
struct KeyCase {
  int32_t type;
  std::string_view key;  // empty: plays nothing
};

TEST(CrushObjectTest, MembersMapToTheirPoolKeysWithSharedAndSilentOnes) {
  const KeyCase cases[] = {
      // numbering: four per family, Pirate has three
      {CrushObject::Egg1, "EggCrush1"}, {CrushObject::Hamburger1, "HamburgerCrush1"}, {CrushObject::Fruit2, "FruitCrush2"},
      {CrushObject::Dairy3, "DairyCrush3"}, {CrushObject::Pirate1, "PirateCrush1"}, {CrushObject::Pirate3, "PirateCrush3"},
      {CrushObject::Patisserie4, "PatisserieCrush4"}, {CrushObject::Explosive4, "ExplosiveCrush4"},
      // a neighbour's effect
      {CrushObject::Egg3, "EggCrush2"}, {CrushObject::Ball4, "BallCrush3"}, {CrushObject::Juice2, "JuiceCrush1"},
      // silent members
      {CrushObject::None, ""}, {CrushObject::Egg4, ""}, {CrushObject::Hamburger3, ""}, {CrushObject::Fruit4, ""},
      {CrushObject::IceCream1, ""}, {CrushObject::IceCream4, ""}, {CrushObject::Phone4, ""}, {CrushObject::Money4, ""},
      {CrushObject::ColorToy1, ""}, {CrushObject::ColorToy2, ""}, {CrushObject::ColorToy4, ""}, {CrushObject::Can1, ""},
      {CrushObject::Can2, ""}, {CrushObject::Can3, ""}, {CrushObject::Can4, ""}, {CrushObject::Clock4, ""},
      {CrushObject::Patisserie2, ""}, {CrushObject::Diamond2, ""}, {CrushObject::Diamond3, ""}, {CrushObject::Diamond4, ""},
      {CrushObject::Snack4, ""}, {CrushObject::Dairy4, ""},
      // outside the enumeration
      {-1, ""}, {68, ""}, {1000, ""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(CrushPoolKey(c.type), c.key);
    // The two lookups report silence differently: the view comes back empty, the pointer comes
    // back null, so a caller of this one has to test it before reading.
    const std::string* s = CrushPoolKeyString(c.type);
    if (c.key.empty()) {
      EXPECT_EQ(s, nullptr);
    } else {
      // Has to be an ASSERT, because the next line dereferences the pointer.
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(*s, c.key);
    }
  }
  // Sixteen families of four fill 1 to 64 after None, and the three Pirate members end at 67,
  // which makes the 68 in the table the first number past the end.
  EXPECT_EQ(CrushObject::Dairy4, 64);
  EXPECT_EQ(CrushObject::Pirate3, 67);
}

TEST(CrushObjectTest, TheKeysInUseAreTheFortyThreeListed) {
  const std::vector<std::string_view> listed = {
      "EggCrush1", "EggCrush2", "HamburgerCrush1", "HamburgerCrush2", "HamburgerCrush4", "FruitCrush1", "FruitCrush2",
      "FruitCrush3", "IceCreamCrush2", "IceCreamCrush3", "PhoneCrush1", "PhoneCrush2", "PhoneCrush3", "MoneyCrush1",
      "MoneyCrush2", "MoneyCrush3", "ColorToyCrush3", "BallCrush1", "BallCrush2", "BallCrush3", "ClockCrush1",
      "ClockCrush2", "ClockCrush3", "PatisserieCrush1", "PatisserieCrush3", "PatisserieCrush4", "ExplosiveCrush1",
      "ExplosiveCrush2", "ExplosiveCrush3", "ExplosiveCrush4", "JuiceCrush1", "JuiceCrush3", "JuiceCrush4",
      "DiamondCrush1", "SnackCrush1", "SnackCrush2", "SnackCrush3", "DairyCrush1", "DairyCrush2", "DairyCrush3",
      "PirateCrush1", "PirateCrush2", "PirateCrush3"};
  std::vector<std::string_view> used;
  for (int32_t i = 0; i < ZarvoGames::kCrushObjectCount; ++i) {
    const std::string_view k = CrushPoolKey(i);
    // A key equal to the last one kept is dropped, so Egg3, which borrows EggCrush2, adds no
    // second entry. Silent members in between do not break such a run, but a key that came back
    // after a different one would be listed twice and fail the comparison.
    if (!k.empty() && (used.empty() || used.back() != k)) used.push_back(k);
  }
  EXPECT_EQ(used, listed);
}

}  // namespace
