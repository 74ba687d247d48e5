// The crush particle effect of a product tier, and the pool key of its effect.
//
// Data files store the number. The members are reachable only as CrushObject::Egg1 (the
// enumeration sits in its own namespace), yet still read as a plain number where older code
// takes one.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZarvoGames {

namespace CrushObjects {
enum CrushObject : int32_t {
  None = 0,
  Egg1, Egg2, Egg3, Egg4,
  Hamburger1, Hamburger2, Hamburger3, Hamburger4,
  Fruit1, Fruit2, Fruit3, Fruit4,
  IceCream1, IceCream2, IceCream3, IceCream4,
  Phone1, Phone2, Phone3, Phone4,
  Money1, Money2, Money3, Money4,
  ColorToy1, ColorToy2, ColorToy3, ColorToy4,
  Ball1, Ball2, Ball3, Ball4,
  Can1, Can2, Can3, Can4,
  Clock1, Clock2, Clock3, Clock4,
  Patisserie1, Patisserie2, Patisserie3, Patisserie4,
  Explosive1, Explosive2, Explosive3, Explosive4,
  Juice1, Juice2, Juice3, Juice4,
  Diamond1, Diamond2, Diamond3, Diamond4,
  Snack1, Snack2, Snack3, Snack4,
  Dairy1, Dairy2, Dairy3, Dairy4,
  Pirate1, Pirate2, Pirate3,
};
}  // namespace CrushObjects
using CrushObjects::CrushObject;

inline constexpr int kCrushObjectCount = 68;

namespace detail {
// Index = member. Empty: the member plays nothing. A few tiers reuse a neighbour's effect.
inline constexpr std::array<std::string_view, kCrushObjectCount> kCrushPoolKeys = {
    "",
    "EggCrush1", "EggCrush2", "EggCrush2", "",
    "HamburgerCrush1", "HamburgerCrush2", "", "HamburgerCrush4",
    "FruitCrush1", "FruitCrush2", "FruitCrush3", "",
    "", "IceCreamCrush2", "IceCreamCrush3", "",
    "PhoneCrush1", "PhoneCrush2", "PhoneCrush3", "",
    "MoneyCrush1", "MoneyCrush2", "MoneyCrush3", "",
    "", "", "ColorToyCrush3", "",
    "BallCrush1", "BallCrush2", "BallCrush3", "BallCrush3",
    "", "", "", "",
    "ClockCrush1", "ClockCrush2", "ClockCrush3", "",
    "PatisserieCrush1", "", "PatisserieCrush3", "PatisserieCrush4",
    "ExplosiveCrush1", "ExplosiveCrush2", "ExplosiveCrush3", "ExplosiveCrush4",
    "JuiceCrush1", "JuiceCrush1", "JuiceCrush3", "JuiceCrush4",
    "DiamondCrush1", "", "", "",
    "SnackCrush1", "SnackCrush2", "SnackCrush3", "",
    "DairyCrush1", "DairyCrush2", "DairyCrush3", "",
    "PirateCrush1", "PirateCrush2", "PirateCrush3",
};
}  // namespace detail

// The pool key of the member's crush effect; empty when it plays nothing, also for any number
// outside the enumeration.
constexpr std::string_view CrushPoolKey(int32_t type) {
  return type >= 0 && type < kCrushObjectCount ? detail::kCrushPoolKeys[static_cast<size_t>(type)] : std::string_view{};
}

// The same key as a string made once, so a pool request copies nothing; null when none.
inline const std::string* CrushPoolKeyString(int32_t type) {
  static const std::array<std::string, kCrushObjectCount> keys = [] {
    std::array<std::string, kCrushObjectCount> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::string(detail::kCrushPoolKeys[i]);
    return out;
  }();
  if (CrushPoolKey(type).empty()) return nullptr;
  return &keys[static_cast<size_t>(type)];
}

}  // namespace ZarvoGames
