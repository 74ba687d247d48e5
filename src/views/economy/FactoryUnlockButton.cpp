/*
 * Picks the look of a floor's unlock button from the player's level and money. Start subscribes to
 * both kinds of change, and each one runs CheckUnlockAvailable, which shows either the level text
 * or the priced button. A press sets isClicked, takes the price and passes the click on to the
 * floor. The two text methods keep their last result, as money changes can come often.
 */
#include "views/economy/FactoryUnlockButton.h"

#include "common/ZarvoExtensionMethods.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "model/EventDelegateManager.h"
#include "simulation/Factory.h"

namespace ZarvoGames::Economy {

void FactoryUnlockButton::Start() {
  if (!factory) engine::Log::Error("FactoryUnlockButton '%s' has no floor", gameObject()->GetName().c_str());
  UserDataManager* user = UserDataManager::Instance();
  // Only one source of level changes is used: the hub when it exists, else the user manager.
  if (EventDelegateManager* hub = EventDelegateManager::Instance())
    Listen(hub->OnLevelChange, [this] { CheckUnlockAvailable(); });
  else if (user)
    Listen(user->OnLevelChange, [this] { CheckUnlockAvailable(); });
  if (user) Listen(user->OnCurrencyUpdate, [this](double money) { CheckUnlockAvailable(money); });
  // Sets the first look now, without waiting for a level or money change.
  CheckUnlockAvailable();
}

void FactoryUnlockButton::CheckUnlockAvailable() {
  UserDataManager* user = UserDataManager::Instance();
  CheckUnlockAvailable(user ? user->GetCurrency() : 0);
}

void FactoryUnlockButton::CheckUnlockAvailable(double currentCurrency) {
  Factory* floor = factory.Get();
  if (!floor) return;
  UserDataManager* user = UserDataManager::Instance();
  const int level = user ? user->GetCurrentLevel() : 0;
  const int req = floor->RequiredLevel();
  // With level 2 of 5 and 300 of 1000 the check ends here. The first check must pass even then,
  // because it replaces whatever look the scene was saved with.
  const double price = floor->UnlockPrice();
  // Below both the level and the price nothing can have changed since the last look.
  if (!isFirstCheck && level < req && currentCurrency < price) return;
  isFirstCheck = false;

  const bool levelReached = level >= req;
  if (engine::Button* button = unlockButton.Get()) {
    button->gameObject()->SetActive(levelReached);
    // isClicked keeps the button disabled when a money change, such as the payment itself, runs
    // this check after the press.
    button->SetInteractable(levelReached && currentCurrency >= price && !isClicked);
  }
  if (engine::Label* text = reachLevelText.Get()) {
    text->gameObject()->SetActive(!levelReached);
    if (!levelReached) text->SetText(ReachLevelText(req));
  }
  if (levelReached)
    if (engine::Label* text = unlockButtonText.Get()) text->SetText(PriceText(price));
}

void FactoryUnlockButton::OnUnlockButtonClick() {
  Factory* floor = factory.Get();
  // The canvas still fades after a press: a second one must not pay again.
  if (!floor || isClicked) return;
  // Set before the price is taken, since that changes the money this button listens to. Level and
  // money are not compared again here: CheckUnlockAvailable makes the button pressable only when
  // both suffice.
  isClicked = true;
  if (engine::Button* button = unlockButton.Get()) button->SetInteractable(false);
  if (UserDataManager* user = UserDataManager::Instance())
    user->AddCurrency(-floor->UnlockPrice(), CurrencySetType::Animated);
  floor->OnUnlockButtonClick();
}

const std::string& FactoryUnlockButton::ReachLevelText(int requiredLevel) {
  // The required level alone decides whether the text is made anew, so a machine name changed
  // after the first call would not show.
  if (requiredLevel == reachLevelCacheLevel) return reachLevelTextCache;
  static const std::string kMachine = "Machine";  // floors without a named machine
  const int floorNumber = factory ? factory->FloorNumber : 0;
  const std::string& machine = floorNumber == 1   ? secondMachineName
                               : floorNumber == 2 ? thirdMachineName
                                                  : kMachine;
  reachLevelTextCache =
      "Reach Level " + std::to_string(UserDataManager::ShownLevel(requiredLevel)) + " to unlock \n " + machine;
  reachLevelCacheLevel = requiredLevel;
  return reachLevelTextCache;
}

const std::string& FactoryUnlockButton::PriceText(double price) {
  // The test for an empty text covers a price that equals the starting value of -1 before any text
  // was made.
  if (price == priceCachePrice && !priceTextCache.empty()) return priceTextCache;
  priceTextCache.assign(1, '$');
  priceTextCache += ZarvoExtensionMethods::AbbrivateNum(price);
  priceCachePrice = price;
  return priceTextCache;
}

}  // namespace ZarvoGames::Economy
