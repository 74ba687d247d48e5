#include "views/bonus/PopupFlyingMoneyClaimed.h"

#include "common/ZarvoExtensionMethods.h"
#include "model/economy/UserDataManager.h"

namespace ZarvoGames::Bonus {

void PopupFlyingMoneyClaimed::Init(double moneyAmount) {
  reward = moneyAmount;
  if (moneyAmountText) moneyAmountText->SetText(ZarvoExtensionMethods::AbbrivateNum(moneyAmount));
}

void PopupFlyingMoneyClaimed::Close(float delay) {
  // Once: a second close (a tap on the backdrop while the popup is leaving) pays nothing more.
  if (!isPaid && !IsClosed()) {
    isPaid = true;
    if (UserDataManager* user = UserDataManager::Instance())
      user->AddCurrency(reward, CurrencySetType::ZarvoFlow, closeButton.Get(), kPieces);
  }
  PopupBase::Close(delay);
}

}  // namespace ZarvoGames::Bonus
