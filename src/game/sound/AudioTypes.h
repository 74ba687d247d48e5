// Every sound of the game. The values index the sound manager's clip and group lists and the
// names are the recipe names of data/sounds.json, so the order and the spelling are fixed:
// new members go at the end.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace ZarvoGames {

// The list, once: the enumeration and its name table are both made from it.
#define ZARVO_AUDIO_TYPES(X)                                                                                  \
  X(ButtonClick) X(Factory1) X(Factory2) X(Factory3) X(Outside)                                               \
  X(AlarmClock1Crush) X(AlarmClock1Stuck) X(AlarmClock2Crush) X(AlarmClock2Stuck) X(AlarmClock3Crush)          \
  X(AlarmClock3Stuck) X(BasketBall1Crush) X(BasketBall1Stuck) X(BasketBall2Crush) X(BasketBall2Stuck)          \
  X(BasketBall3Crush) X(BasketBall3Stuck) X(BasketBall4Crush) X(BasketBall4Stuck) X(Can1Crush) X(Can1Stuck)    \
  X(Can2Crush) X(Can2Stuck) X(Can3Crush) X(Can3Stuck) X(ColorBomb1Crush) X(ColorBomb1Stuck)                    \
  X(ColorBomb2Crush) X(ColorBomb2Stuck) X(ColorBomb3Crush) X(ColorBomb3Stuck) X(Dynamite1Crush)               \
  X(Dynamite1Stuck) X(Dynamite2Crush) X(Dynamite2Stuck) X(Dynamite3Crush) X(Dynamite3Stuck) X(Dynamite4Crush) \
  X(Dynamite4Stuck) X(Egg1Crush) X(Egg1Stuck) X(Egg2Crush) X(Egg2Stuck) X(Fruit1Crush) X(Fruit1Stuck)          \
  X(Fruit2Crush) X(Fruit2Stuck) X(Fruit3Crush) X(Fruit3Stuck) X(FruitJuice1Crush) X(FruitJuice1Stuck)          \
  X(FruitJuice2Crush) X(FruitJuice2Stuck) X(FruitJuice3Crush) X(FruitJuice3Stuck) X(FruitJuice4Crush)          \
  X(FruitJuice4Stuck) X(Hamburger1Crush) X(Hamburger1Stuck) X(Hamburger2Crush) X(Hamburger2Stuck)              \
  X(Hamburger3Crush) X(Hamburger3Stuck) X(Hamburger4Crush) X(Hamburger4Stuck) X(IceCream1Crush)               \
  X(IceCream1Stuck) X(IceCream2Crush) X(IceCream2Stuck) X(IceCream3Crush) X(IceCream3Stuck)                   \
  X(Patisserie1Crush) X(Patisserie1Stuck) X(Patisserie2Crush) X(Patisserie2Stuck) X(Patisserie3Crush)          \
  X(Patisserie3Stuck) X(Patisserie4Crush) X(Patisserie4Stuck) X(Phone1Crush) X(Phone1Stuck) X(Phone2Crush)     \
  X(Phone2Stuck) X(PiggyBank2Crush) X(PiggyBank2Stuck) X(PiggyBank3Crush) X(PiggyBank3Stuck)                   \
  X(SpecialItemZarvoCrush) X(SpecialItemZarvoSpawn) X(SpecialItemZarvoStuck) X(Dairy1Crush) X(Dairy1Stuck)     \
  X(Dairy2Crush) X(Dairy2Stuck) X(Dairy3Crush) X(Dairy3Stuck) X(Snack1Crush) X(Snack1Stuck) X(Snack2Crush)     \
  X(Snack2Stuck) X(Snack3Crush) X(Snack3Stuck) X(PiggyBank1Crush) X(PiggyBank1Stuck) X(Popup)                  \
  X(PopupCollect) X(ItemUnlock) X(ItemUpgrade) X(ItemCantUpgrade) X(MachineUnlock) X(MachineUpgrade)           \
  X(MachineCantUpgrade) X(Booster) X(TabSelect) X(BonusAvailable) X(LevelUp) X(CashCollect) X(Woosh)           \
  X(Evolve) X(Chime) X(ShutterOpen) X(MachineStart) X(MachineStop) X(Machine2Start) X(Machine2Stop)            \
  X(Machine3Start) X(Machine3Stop) X(FrenzyLoop) X(FrenzySteam) X(FrenzySpark) X(Phone3Crush) X(Phone3Stuck)   \
  X(Pirate1Crush) X(Pirate1Stuck) X(Pirate2Crush) X(Pirate2Stuck) X(Pirate3Crush) X(Pirate3Stuck)

enum class AudioTypes : int32_t {
#define ZARVO_AUDIO_MEMBER(name) name,
  ZARVO_AUDIO_TYPES(ZARVO_AUDIO_MEMBER)
#undef ZARVO_AUDIO_MEMBER
};

inline constexpr int kAudioTypeCount = 0
#define ZARVO_AUDIO_COUNT(name) +1
    ZARVO_AUDIO_TYPES(ZARVO_AUDIO_COUNT)
#undef ZARVO_AUDIO_COUNT
    ;

// The member's name ("ButtonClick"); empty for a value outside the list.
std::string_view AudioTypeName(AudioTypes type);
// The member of that exact name, for data files.
std::optional<AudioTypes> AudioTypeFromName(std::string_view name);

// The mixer group a member plays through: "Interface", "Products", "Machines", "Effects" or
// "Ambience".
std::string_view AudioGroupName(AudioTypes type);

// The ambience loops: the floors' halls and a shut floor (FactoryAmbience plays them).
bool IsAmbience(AudioTypes type);

}  // namespace ZarvoGames
