/*
 * Carries out tester commands by passing them to the managers that run the game, and turns typed
 * text, colours and products into the forms those commands and lists use. Each manager is looked
 * up at the moment of the call, and a command whose manager does not exist does nothing. Bulk
 * changes visit every item first and refresh the market once at the end.
 */
#include "model/dev/DeveloperActions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Constants.h"
#include "engine/app/AppContext.h"
#include "engine/app/TextParse.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "model/bonus/BoostManager.h"
#include "model/economy/IdleProductDetails.h"
#include "model/economy/MarketManager.h"
#include "model/economy/UserDataManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Developer {

using Economy::MarketManager;

namespace {

engine::KeyValueStore& Store() { return engine::World::Current().Service<engine::KeyValueStore>(); }

template <class Each>
void ForEveryMachineUpgrade(Each each) {
  MarketManager* market = MarketManager::Instance();
  if (!market) return;
  for (FactoryMachineUpgrades& floor : market->FinalMachineUpgrades())
    for (IdleMachineDetails& upgrade : floor.Details) each(upgrade);
  market->UpdateMarketUI();
}

template <class Each>
void ForEveryProduct(Each each) {
  for (IdleProductDetails* product : DeveloperActions::ProductsByPrice()) each(*product);
  if (MarketManager* market = MarketManager::Instance()) market->UpdateMarketUI();
}

}  // namespace

void DeveloperActions::SetLevel(int level) {
  // Level 2 leaves the tutorial alone and level 3 ends it. The tutorial goes first, so its steps
  // are over before the level changes.
  if (level > kLevelEndingTutorial) EndTutorial();
  if (UserDataManager* user = UserDataManager::Instance()) user->SetCurrentLevel(level);
}

void DeveloperActions::SetMoney(double money) {
  if (UserDataManager* user = UserDataManager::Instance()) user->SetCurrency(money, CurrencySetType::Animated);
}

void DeveloperActions::MaxAllProducts() { ForEveryProduct([](IdleProductDetails& p) { p.MaxItem(); }); }
void DeveloperActions::ResetAllProducts() { ForEveryProduct([](IdleProductDetails& p) { p.LockItem(); }); }
void DeveloperActions::MaxAllMachines() { ForEveryMachineUpgrade([](IdleMachineDetails& m) { m.MaxItem(); }); }
void DeveloperActions::ResetAllMachines() { ForEveryMachineUpgrade([](IdleMachineDetails& m) { m.LockItem(); }); }

void DeveloperActions::StartBoost(Bonus::BoosterType type) {
  if (Bonus::BoostManager* boosts = Bonus::BoostManager::Instance()) boosts->StartBoost(type);
}

void DeveloperActions::EndTutorial() { Tutorial::TutorialManager::ForceEndTutorial(); }

void DeveloperActions::SetBackgroundColor(std::optional<engine::Color> color) {
  if (color)
    Store().SetString(Constants::Keys::BgColorKey, ColorToHex(*color));
  else
    Store().DeleteKey(Constants::Keys::BgColorKey);
}

void DeveloperActions::WipeSave() {
  engine::KeyValueStore& store = Store();
  store.DeleteAll();
  store.Save();
  // This only raises a flag: the call returns normally, with the empty store already saved.
  engine::World::Current().Service<engine::AppContext>().quitRequested = true;
}

std::string DeveloperActions::AppVersion() { return PRESSMORA_VERSION; }

std::optional<int> DeveloperActions::ParseLevel(std::string_view text) {
  int level = 0;
  if (!engine::text::ParseWhole(text, level) || level < 0 || level > kMaxLevel) return std::nullopt;
  return level;
}

std::optional<double> DeveloperActions::ParseMoney(std::string_view text) {
  double money = 0;
  // The finite test is needed beside the sign test, because NaN < 0 is false and would get
  // through.
  if (!engine::text::ParseNumber(text, money) || !std::isfinite(money) || money < 0) return std::nullopt;
  return money;
}

std::string DeveloperActions::ColorToHex(engine::Color color) {
  // Clamping keeps each channel within two digits. A value of 0.5 gives 127.5, which rounds to 128
  // and prints as "80".
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  return text;
}

std::vector<IdleProductDetails*> DeveloperActions::ProductsByPrice() {
  const MarketManager* market = MarketManager::Instance();
  return market ? market->AllProducts() : std::vector<IdleProductDetails*>{};
}

std::string DeveloperActions::ProductOptionName(IdleProductDetails& product) {
  const ObjectDetail* tiers = product.Setup ? product.Setup->ObjectDetail.get() : nullptr;
  std::string image = tiers && !tiers->SpriteDetails.empty() ? tiers->SpriteDetails.front().MarketItemImage : "";
  // This cut returns before the folder is removed, so "game/egg_Store_0" gives "game/egg".
  if (size_t cut = image.find("_Store"); cut != std::string::npos) return image.substr(0, cut);
  if (size_t slash = image.rfind('/'); slash != std::string::npos) image.erase(0, slash + 1);
  // Only an ending made of digits is dropped: "egg_12" becomes "egg", while "egg_big" stays. The
  // size test matters because all_of is true for an empty range, which would turn "egg_" into
  // "egg".
  if (size_t under = image.rfind('_'); under != std::string::npos && under + 1 < image.size() &&
      std::all_of(image.begin() + static_cast<long>(under) + 1, image.end(), [](char c) { return c >= '0' && c <= '9'; }))
    image.erase(under);
  return image;
}

}  // namespace ZarvoGames::Developer
