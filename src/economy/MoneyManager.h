// Pays the money of a crushed product.
//
// Partial: AddMoney pays; the floating money text beside the product comes with the crush
// effects.
#pragma once
#include "common/SceneSingleton.h"

namespace ZarvoGames::Economy {

class MoneyManager : public SceneSingleton<MoneyManager> {
 public:
  // Adds amount x the double-earnings multiplier to the player's money, animated.
  static void AddMoney(double amount, float productPosY);
};

}  // namespace ZarvoGames::Economy
