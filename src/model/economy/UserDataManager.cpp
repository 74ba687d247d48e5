#include "model/economy/UserDataManager.h"

#include "common/Constants.h"
#include "common/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "model/EventDelegateManager.h"

namespace ZarvoGames {

using Keys = Constants::Keys;

engine::KeyValueStore& UserDataManager::Store() const { return world().Service<engine::KeyValueStore>(); }

void UserDataManager::Init() {
  engine::KeyValueStore& store = Store();
  isNewUser = store.GetInt(Keys::IsNewUser, 0) == 0;
  store.SetInt(Keys::IsNewUser, 1);

  // Money saved by older builds is an integer. Reading it as text would give the default
  // instead, so a stored integer always takes the integer branch, whatever DefaultCurrency is.
  constexpr std::string_view kNotText = "\x01";
  const bool storedAsNumber = store.HasKey(Keys::CurrencyKey) && store.GetString(Keys::CurrencyKey, kNotText) == kNotText;
  std::string text = store.GetString(Keys::CurrencyKey, NumberFormat::General(DefaultCurrency));
  if (!storedAsNumber && text != "0") {
    double value = 0;
    if (!NumberFormat::Parse(text, value)) engine::Log::Error("UserDataManager: unreadable money '%s'", text.c_str());
    SetCurrencyValue(value);
  } else {
    SetCurrencyValue(store.GetInt(Keys::CurrencyKey, 0));
  }
}

void UserDataManager::SetCurrencyValue(double value) {
  currency = value > 0 ? value : 0;  // also turns NaN into 0
  Store().SetString(Keys::CurrencyKey, NumberFormat::General(currency));
  OnCurrencyUpdate.Raise(currency);
}

double UserDataManager::SetCurrency(double amount, CurrencySetType type, engine::Transform* senderPos,
                                    uint32_t zarvoFlowOverride) {
  const double old = currency;
  SetCurrencyValue(amount);
  const double delta = amount - old;
  if (type == CurrencySetType::ZarvoFlow)
    OnCurrencyUpdateZarvoFlow.Raise(delta, senderPos, zarvoFlowOverride);
  else
    OnVisibleCurrencyUpdate.Raise(delta, type == CurrencySetType::Instant);
  return currency;
}

double UserDataManager::AddCurrency(double amount, CurrencySetType type, engine::Transform* senderPos,
                                    uint32_t zarvoFlowOverride) {
  return SetCurrency(currency + amount, type, senderPos, zarvoFlowOverride);
}

double UserDataManager::GetCurrentExp() const {
  double value = 0;
  NumberFormat::Parse(Store().GetString(Keys::CurrExp, "0"), value);
  return value;
}

void UserDataManager::SetCurrentExp(double value) {
  Store().SetString(Keys::CurrExp, NumberFormat::General(value));
  OnExpUpdate.Raise();
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnExpUpdate.Raise();
}

int UserDataManager::GetCurrentLevel() const { return Store().GetInt(Keys::UserLevel, 0); }

void UserDataManager::SetCurrentLevel(int value) {
  Store().SetInt(Keys::UserLevel, value);
  OnLevelChange.Raise();
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnLevelChange.Raise();
}

int UserDataManager::GetFirstDay() const { return Store().GetInt(Keys::FirstDay, 0); }
bool UserDataManager::HasFirstDay() const { return Store().HasKey(Keys::FirstDay); }
void UserDataManager::SetFirstDay(int value) { Store().SetInt(Keys::FirstDay, value); }

int UserDataManager::GetUnlockedFactories() const { return Store().GetInt(Keys::UnlockedFactories, 0); }
void UserDataManager::SetUnlockedFactories(int value) { Store().SetInt(Keys::UnlockedFactories, value); }

bool UserDataManager::IsZarvoInstagramTapped() const { return Store().GetInt(Keys::ZarvoInstagram, 0) == 1; }
void UserDataManager::SetZarvoInstagramTapped(bool value) { Store().SetInt(Keys::ZarvoInstagram, value ? 1 : 0); }

bool UserDataManager::IsTolvekInstagramTapped() const { return Store().GetInt(Keys::TolvekInstagram, 0) == 1; }
void UserDataManager::SetTolvekInstagramTapped(bool value) { Store().SetInt(Keys::TolvekInstagram, value ? 1 : 0); }

}  // namespace ZarvoGames
