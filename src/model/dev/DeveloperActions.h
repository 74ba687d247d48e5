// What testers can do to a running game: the developer panel's buttons and the developer
// commands of the command line and of scripts all come here, so both drive the same code.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "model/BoosterType.h"

class IdleProductDetails;

namespace ZarvoGames::Developer {

class DeveloperActions {
 public:
  // Above this level the tutorial is ended first: its steps assume a beginner's factory.
  static constexpr int kLevelEndingTutorial = 2;

  // The stored level (the player sees one more).
  static void SetLevel(int level);
  // The money, counted up on screen.
  static void SetMoney(double money);
  static void MaxAllProducts();
  static void MaxAllMachines();
  static void ResetAllProducts();
  static void ResetAllMachines();
  static void StartBoost(Bonus::BoosterType type);
  static void EndTutorial();
  // "BgColorKey" as eight hex digits (red, green, blue, alpha); none removes it. The game shows
  // it from its next start.
  static void SetBackgroundColor(std::optional<engine::Color> color);
  // Deletes every stored key, commits that at once and ends the run, so nothing of the running
  // session is written back into the empty save: the next start is a new player's.
  static void WipeSave();
  static std::string AppVersion();

  static constexpr int kMaxLevel = 1000000;
  // Typed values: a whole level from 0 to kMaxLevel; an amount of money, finite and 0 or more.
  // None for text that is neither.
  static std::optional<int> ParseLevel(std::string_view text);
  static std::optional<double> ParseMoney(std::string_view text);

  static std::string ColorToHex(engine::Color color);
  // The products cheapest first, and the name a list shows for each: its first tier's market
  // image cut at "_Store", or, for an image without it, the image's own name without its
  // folder and tier number ("game/egg_0" -> "egg").
  static std::vector<IdleProductDetails*> ProductsByPrice();
  static std::string ProductOptionName(IdleProductDetails& product);
};

}  // namespace ZarvoGames::Developer
