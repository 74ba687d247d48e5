/*
 * Multiplies the amount by the doubling manager's value, or by 1 without that manager, and adds it
 * to the user's currency; without user data nothing is paid.
 */
#include "economy/MoneyManager.h"

#include "bonus/DoubleEarningsManager.h"
#include "economy/UserDataManager.h"

namespace ZarvoGames::Economy {

void MoneyManager::AddMoney(double amount, float /*productPosY*/) {
  Bonus::DoubleEarningsManager* doubling = Bonus::DoubleEarningsManager::Instance();
  const int m = doubling ? doubling->MultiplierValue : 1;
  if (UserDataManager* user = UserDataManager::Instance()) user->AddCurrency(m * amount, CurrencySetType::Animated);
}

}  // namespace ZarvoGames::Economy
