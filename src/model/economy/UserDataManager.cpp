#include "model/economy/UserDataManager.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "common/Constants.h"
#include "common/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "model/EventDelegateManager.h"

namespace ZarvoGames {

using Keys = Constants::Keys;

engine::KeyValueStore& UserDataManager::Store() const { return world().Service<engine::KeyValueStore>(); }

namespace {

// Money and experience are finite and never negative: a NaN keeps what was there, anything
// past the largest finite number (a sum that overflowed) stays at it.
double Bounded(double value, double previous) {
  if (std::isnan(value)) return previous;
  return std::clamp(value, 0.0, UserDataManager::kMaxCurrency);
}

}  // namespace

void UserDataManager::Init() {
  engine::KeyValueStore& store = Store();
  // Written as 1 at every start, so a row there that does not read as 0 is a player who has
  // been here, damaged or not. Any row but that 1 is kept before the 1 goes over it.
  using Found = engine::KeyValueStore::Found;
  const auto seen = store.ReadInt(Keys::IsNewUser, 0, 0, 1);
  isNewUser = seen.found == Found::Absent || (seen.found == Found::Value && seen.value == 0);
  if (seen.found != Found::Absent && !(seen.found == Found::Value && seen.value == 1))
    store.KeepAside(Keys::IsNewUser, seen.Sound() ? "a new-player mark the game does not write"
                                                  : engine::KeyValueStore::Describe(seen.found));
  store.SetInt(Keys::IsNewUser, 1);

  // Any number the game could have written: text (today's), an integer (older builds, wider
  // than 32 bits too) or a float.
  // A stored value the game cannot use as it stands (unreadable, of another kind, out of range)
  // is kept aside before the sound value is written over it, so nothing is lost in silence.
  const auto money = store.ReadNumberKeepingAside(Keys::CurrencyKey, Bounded(DefaultCurrency, 0), 0, kMaxCurrency);
  // Written back as text in the game's own form: a row in any other form is kept as found.
  if (money.found == engine::KeyValueStore::Found::Value &&
      store.GetString(Keys::CurrencyKey, "\x01") != NumberFormat::General(money.value))
    store.KeepAside(Keys::CurrencyKey, "money in another form than the game writes");
  SetCurrencyValue(money.value);
  const auto exp = store.ReadNumberKeepingAside(Keys::CurrExp, 0, 0, kMaxCurrency);
  if (!exp.Sound()) SetCurrentExp(exp.value);
  const auto level = store.ReadIntKeepingAside(Keys::UserLevel, 0, 0, kMaxLevel);
  if (!level.Sound()) SetCurrentLevel(level.value);
  const auto floors = store.ReadIntKeepingAside(Keys::UnlockedFactories, 0, 0, INT_MAX);
  if (!floors.Sound()) SetUnlockedFactories(floors.value);
}

void UserDataManager::SetCurrencyValue(double value) {
  currency = Bounded(value, currency);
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

double UserDataManager::GetCurrentExp() const { return Store().ReadNumber(Keys::CurrExp, 0, 0, kMaxCurrency).value; }

void UserDataManager::SetCurrentExp(double value) {
  Store().SetString(Keys::CurrExp, NumberFormat::General(Bounded(value, GetCurrentExp())));
  OnExpUpdate.Raise();
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnExpUpdate.Raise();
}

int UserDataManager::GetCurrentLevel() const { return Store().ReadInt(Keys::UserLevel, 0, 0, kMaxLevel).value; }

void UserDataManager::SetCurrentLevel(int value) {
  Store().SetInt(Keys::UserLevel, std::clamp(value, 0, kMaxLevel));
  OnLevelChange.Raise();
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnLevelChange.Raise();
}

int UserDataManager::GetFirstDay() const { return Store().GetInt(Keys::FirstDay, 0); }
bool UserDataManager::HasFirstDay() const { return Store().HasKey(Keys::FirstDay); }
void UserDataManager::SetFirstDay(int value) { Store().SetInt(Keys::FirstDay, value); }

int UserDataManager::GetUnlockedFactories() const { return Store().ReadInt(Keys::UnlockedFactories, 0, 0, INT_MAX).value; }
void UserDataManager::SetUnlockedFactories(int value) { Store().SetInt(Keys::UnlockedFactories, value); }

bool UserDataManager::IsZarvoInstagramTapped() const { return Store().GetInt(Keys::ZarvoInstagram, 0) == 1; }
void UserDataManager::SetZarvoInstagramTapped(bool value) { Store().SetInt(Keys::ZarvoInstagram, value ? 1 : 0); }

bool UserDataManager::IsTolvekInstagramTapped() const { return Store().GetInt(Keys::TolvekInstagram, 0) == 1; }
void UserDataManager::SetTolvekInstagramTapped(bool value) { Store().SetInt(Keys::TolvekInstagram, value ? 1 : 0); }

}  // namespace ZarvoGames
