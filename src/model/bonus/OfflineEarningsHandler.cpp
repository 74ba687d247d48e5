#include "model/bonus/OfflineEarningsHandler.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include "common/NumberFormat.h"
#include "common/ZarvoExtensionMethods.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/FileTime.h"
#include "engine/system/Random.h"
#include "engine/system/WallClock.h"
#include "framework/NotificationManager.h"
#include "model/EventDelegateManager.h"
#include "model/SettingsManager.h"
#include "model/bonus/OfflineTimer.h"
#include "model/economy/MarketManager.h"
#include "model/economy/UserDataManager.h"
#include "model/TutorialProgress.h"

namespace ZarvoGames::Bonus {

namespace {

// Every stored number here is a count of seconds or money, never below 0. Seconds not yet paid
// pile up only over absences whose popup was closed; more than a century of them is no number
// the game wrote.
constexpr double kMostUnpaidSeconds = 100.0 * 365 * 24 * 3600;

// A stored number in [0, most]; one the game cannot use is kept aside and 0 is read, before a
// sound one is written over it.
double ReadNumber(engine::KeyValueStore& store, const char* key, double most = DBL_MAX) {
  const engine::KeyValueStore::Read<double> r = store.ReadNumberKeepingAside(key, 0, 0, most);
  return r.Sound() ? r.value : 0;
}

// A flag stored as 0 or 1, read the same way.
bool ReadFlag(engine::KeyValueStore& store, const char* key) {
  return store.ReadIntKeepingAside(key, 0, 0, 1).value > 0;
}

// Writes go through a read, so a damaged value is kept aside before it is written over even
// where nothing read it first (a reset after payment), and a sound one is not rewritten.
void WriteNumber(engine::KeyValueStore& store, const char* key, double value, double most = DBL_MAX) {
  const engine::KeyValueStore::Read<double> r = store.ReadNumberKeepingAside(key, 0, 0, most);
  // The same number in another spelling ("-0.0", "1e308") stays as it is.
  if (r.found == engine::KeyValueStore::Found::Value && r.value == value) return;
  store.SetString(key, NumberFormat::General(value));
}
void WriteFlag(engine::KeyValueStore& store, const char* key, bool value) {
  ReadFlag(store, key);
  store.SetInt(key, value ? 1 : 0);
}

int UpgradeLevel(Economy::MarketManager& market, ::MachineUpgradeTypes type, int floor) {
  ::IdleMachineDetails* item = market.GetMachineUpgradeWithType(type, floor);
  return item ? item->GetCurrentLevel() : 0;
}

}  // namespace

// --- Stored values -----------------------------------------------------------------------

double OfflineEarningsHandler::UnpaidSeconds() const {
  return ReadNumber(world().Service<engine::KeyValueStore>(), UnpaidSecondsKey, kMostUnpaidSeconds);
}
void OfflineEarningsHandler::SetUnpaidSeconds(double seconds) {
  WriteNumber(world().Service<engine::KeyValueStore>(), UnpaidSecondsKey, std::clamp(seconds, 0.0, kMostUnpaidSeconds),
              kMostUnpaidSeconds);
}
bool OfflineEarningsHandler::IsOfflineEarningsCapped() const {
  return ReadFlag(world().Service<engine::KeyValueStore>(), IsCappedKey);
}
void OfflineEarningsHandler::SetOfflineEarningsCapped(bool capped) {
  WriteFlag(world().Service<engine::KeyValueStore>(), IsCappedKey, capped);
}
bool OfflineEarningsHandler::IsOfflineEarningsWithManagerCapped() const {
  return ReadFlag(world().Service<engine::KeyValueStore>(), IsCappedWithManagerKey);
}
void OfflineEarningsHandler::SetOfflineEarningsWithManagerCapped(bool capped) {
  WriteFlag(world().Service<engine::KeyValueStore>(), IsCappedWithManagerKey, capped);
}
double OfflineEarningsHandler::CappedMultiplierSeconds() const {
  return ReadNumber(world().Service<engine::KeyValueStore>(), CappedMultiplierSecondsKey);
}
void OfflineEarningsHandler::SetCappedMultiplierSeconds(double value) {
  WriteNumber(world().Service<engine::KeyValueStore>(), CappedMultiplierSecondsKey, value);
}
double OfflineEarningsHandler::CappedMultiplierSecondsWithManager() const {
  return ReadNumber(world().Service<engine::KeyValueStore>(), CappedMultiplierSecondsWithManagerKey);
}
void OfflineEarningsHandler::SetCappedMultiplierSecondsWithManager(double value) {
  WriteNumber(world().Service<engine::KeyValueStore>(), CappedMultiplierSecondsWithManagerKey, value);
}

void OfflineEarningsHandler::ResetUnpaidSeconds() {
  SetUnpaidSeconds(0);
  SetOfflineEarningsCapped(false);
  SetOfflineEarningsWithManagerCapped(false);
  SetCappedMultiplierSeconds(0);
  SetCappedMultiplierSecondsWithManager(0);
}

// --- The rate ----------------------------------------------------------------------------

double OfflineEarningsHandler::ZarvosPerSecond() {
  Economy::MarketManager* market = Economy::MarketManager::Instance();
  if (!market) return 0;

  double rate = 0;
  const int floors = static_cast<int>(market->FinalProductList().size());
  for (int floor = 0; floor < floors; ++floor) {
    double sum = 0;
    int owned = 0;
    for (::IdleProductDetails& item : market->FinalProductList()[floor].ProductsForFactory)
      if (item.GetCurrentLevel() != -1) {
        sum += item.GetCurrentPower();
        ++owned;
      }
    const double average = owned > 0 ? sum / owned : 0;
    const float sizeFactor = 1.0f + 0.05f * static_cast<float>(UpgradeLevel(*market, MachineUpgradeTypes::MachineSize, floor));
    const int slowest = std::min({UpgradeLevel(*market, MachineUpgradeTypes::MachineSpeed, floor),
                                  UpgradeLevel(*market, MachineUpgradeTypes::LineSpeed, floor),
                                  UpgradeLevel(*market, MachineUpgradeTypes::Production, floor)});
    const float speedFactor = 1.0f + 0.2f * static_cast<float>(slowest);
    rate += average * static_cast<double>(sizeFactor) * static_cast<double>(speedFactor);
  }
  return rate;
}

// --- The pass ----------------------------------------------------------------------------

void OfflineEarningsHandler::HandleOfflineEarnings() {
  SetUnpaidSeconds(UnpaidSeconds() + OfflineTimer::ElapsedSeconds());
  // Counted: the next pass measures from here, not from the same leaving again.
  OfflineTimer::SetTimestamp();
  Calculate(false);
  if (!IsAutomatic)
    if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnOfflineEarningsPresent.Raise();
}

void OfflineEarningsHandler::Calculate(bool isManualCall) {
  multiplierSeconds = OfflineEarningsWithMultipliers::Zero();
  const double rate = ZarvosPerSecond();
  const double unpaid = UnpaidSeconds();

  double standard = std::min(unpaid, MaximumSecondsAllowed) * rate;
  if (!IsOfflineEarningsCapped()) {
    if (unpaid >= MaximumSecondsAllowed) SetOfflineEarningsCapped(true);
    SetCappedMultiplierSeconds(CappedMultiplierSeconds() + multiplierSeconds.EarningsWithoutManager * rate);
  }
  standard += CappedMultiplierSeconds();
  if (standard <= 0) return;
  zarvosToCollect = standard;

  double manager = std::min(unpaid, MaximumSecondsAllowedWithManager) * rate;
  if (!IsOfflineEarningsWithManagerCapped()) {
    if (unpaid >= MaximumSecondsAllowedWithManager) SetOfflineEarningsWithManagerCapped(true);
    SetCappedMultiplierSecondsWithManager(CappedMultiplierSecondsWithManager() + multiplierSeconds.EarningsWithManager * rate);
  }
  manager += CappedMultiplierSecondsWithManager();
  if (manager <= 0) return;
  zarvosToCollectWithManager = manager;

  const float fill = static_cast<float>(unpaid / MaximumSecondsAllowedWithManager);
  if (IsPopupOpen()) {
    OnPopupUpdate.Raise(zarvosToCollect, zarvosToCollectWithManager, fill);
    return;
  }
  if (unpaid < MinimumSecondsToStartEarning) return;
  if (unpaid < MinimumSecondsToShowPanel || (isAnyPopupOpen && isAnyPopupOpen()) ||
      Tutorial::TutorialProgress::IsTutorialInProgress()) {
    PayAtOnce();
    return;
  }
  if (IsAutomatic || isManualCall) OnPopupWanted.Raise(zarvosToCollect, zarvosToCollectWithManager, fill);
}

void OfflineEarningsHandler::PayAtOnce() {
  if (UserDataManager* user = UserDataManager::Instance())
    user->SetCurrency(user->GetCurrency() + zarvosToCollectWithManager, CurrencySetType::Instant);
  ResetUnpaidSeconds();
}

// --- Leaving and coming back ---------------------------------------------------------------

void OfflineEarningsHandler::Start() { StartRoutine(RefreshWhilePlaying()); }

engine::Routine OfflineEarningsHandler::RefreshWhilePlaying() {
  for (;;) {
    co_await engine::WaitForSecondsRealtime(kRefreshSeconds);
    if (!isAway) OfflineTimer::SetTimestamp();
  }
}

void OfflineEarningsHandler::OnApplicationPause(bool paused) {
  if (paused) {
    if (isAway) return;
    isAway = true;
    ScheduleReminders();
    OfflineTimer::SetTimestamp();
    return;
  }
  // Only a return from a leaving this game saw counts: a start-up's own pass has counted the
  // time before it.
  if (!isAway) return;
  isAway = false;
  HandleOfflineEarnings();
}

void OfflineEarningsHandler::OnApplicationQuit() {
  // A quit from the background keeps the moment it was left at.
  if (!isAway) OfflineTimer::SetTimestamp();
  SceneSingleton<OfflineEarningsHandler>::OnApplicationQuit();
}

void OfflineEarningsHandler::ScheduleReminders() {
  // The reminders of an earlier leaving are out of date: only the latest three stand.
  NotificationManager::ClearAllNotifications();
  const auto& contexts = SettingsManager::NotificationSettings().Contexts;
  if (contexts.empty()) return;
  const std::string amount = ZarvoExtensionMethods::AbbrivateNum(MaximumSecondsAllowedWithManager * ZarvosPerSecond());
  const int64_t now = engine::WallClock::Current().NowFileTime();
  engine::Random& random = engine::Random::Current();
  for (int i = 0; i < kReminders; ++i) {
    const NotificationContext& c = contexts[random.Range(0, static_cast<int>(contexts.size()))];
    const std::string description = c.FirstPart + " " + c.SecondPart + " " + amount + ". " + c.ThirdPart;
    const double ahead = kFirstReminderSeconds + i * kReminderSpacingSeconds;
    NotificationManager::ScheduleNotification(description, now + static_cast<int64_t>(ahead) * engine::FileTime::kTicksPerSecond);
  }
}

}  // namespace ZarvoGames::Bonus
