/*
 * Turns sounds into names and back, and sorts them into mixer groups. The name table comes from
 * the same macro list as the enumeration, so a member's value is its index in the table. Grouping
 * relies partly on the order of that list and partly on how the names end.
 */
#include "model/AudioTypes.h"

#include <array>

namespace ZarvoGames {

namespace {

constexpr std::array<std::string_view, kAudioTypeCount> kNames = {
#define ZARVO_AUDIO_NAME(name) #name,
    ZARVO_AUDIO_TYPES(ZARVO_AUDIO_NAME)
#undef ZARVO_AUDIO_NAME
};

// Guards the table against numbers cast to the enumeration from elsewhere.
bool InRange(AudioTypes type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kAudioTypeCount;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::string_view AudioTypeName(AudioTypes type) {
  return InRange(type) ? kNames[static_cast<size_t>(type)] : std::string_view{};
}

// Compares whole names, case included: "factory1" finds nothing.
std::optional<AudioTypes> AudioTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AudioTypes>(i);
  return std::nullopt;
}

bool IsAmbience(AudioTypes type) {
  switch (type) {
    case AudioTypes::Factory1:
    case AudioTypes::Factory2:
    case AudioTypes::Factory3:
    case AudioTypes::Outside:
      return true;
    default:
      return false;
  }
}

std::string_view AudioGroupName(AudioTypes type) {
  using A = AudioTypes;
  if (IsAmbience(type)) return "Ambience";
  const int i = static_cast<int>(type);
  // A range of the list: a member inserted between Popup and ShutterOpen becomes an Interface
  // sound without any change here.
  if (i >= static_cast<int>(A::Popup) && i <= static_cast<int>(A::ShutterOpen)) return "Interface";
  if (type == A::ButtonClick) return "Interface";
  if (i >= static_cast<int>(A::MachineStart) && i <= static_cast<int>(A::Machine3Stop)) return "Machines";
  if (i >= static_cast<int>(A::FrenzyLoop) && i <= static_cast<int>(A::FrenzySpark)) return "Effects";
  if (type == A::SpecialItemZarvoSpawn) return "Effects";
  // Product sounds sit in several stretches of the list, so the ending decides: Egg1Crush and
  // Pirate3Stuck both give "Products". A value outside the list has an empty name and falls
  // through to "Effects".
  const std::string_view name = AudioTypeName(type);
  if (EndsWith(name, "Crush") || EndsWith(name, "Stuck")) return "Products";
  return "Effects";  // unreachable for the members above; a safe default for later ones
}

}  // namespace ZarvoGames
