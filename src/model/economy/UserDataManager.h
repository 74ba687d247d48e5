// The player's money and the typed access to the player's other stored values. Every value
// is written to the key-value store the moment it changes.
#pragma once
#include <cstdint>

#include "common/CurrencySetType.h"
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"

namespace engine {
class KeyValueStore;
class Transform;
}  // namespace engine

namespace ZarvoGames {

class UserDataManager : public SceneSingleton<UserDataManager> {
 public:
  // Money and experience stay finite: a sum past this stays at it. Below the largest double,
  // so the 15 digits the save keeps never round past it (DBL_MAX would be stored as
  // 1.79769313486232E+308, which no longer reads as a finite number).
  static constexpr double kMaxCurrency = 1e308;
  // Far above any level a player reaches; it keeps level arithmetic away from the int's end.
  static constexpr int kMaxLevel = 1000000;

  double DefaultCurrency = 0;  // a new player's money

  engine::Event<double> OnCurrencyUpdate;                // the new total, on every change
  engine::Event<double, bool> OnVisibleCurrencyUpdate;   // delta, instant
  engine::Event<double, engine::Transform*, uint32_t> OnCurrencyUpdateZarvoFlow;  // delta, source, pieces
  // Raised after every write of the experience or the level, each followed by the event hub's
  // OnExpUpdate or OnLevelChange.
  engine::Event<> OnExpUpdate;
  engine::Event<> OnLevelChange;

  // Reads the stored money, experience, level and highest floor as whatever number they were
  // written as, brought into their ranges; a value that cannot be used as it stands is kept
  // aside in the save (kv_aside) before the sound one is written over it.
  void Init() override;

  bool IsNewUser() const { return isNewUser; }

  double GetCurrency() const { return currency; }
  // Brought into [0, kMaxCurrency] (a NaN keeps the money as it was), stored, and
  // OnCurrencyUpdate raised; no visible-change event.
  void SetCurrencyValue(double value);
  // Writes the money and tells the currency panel how to show the change; the delta is the
  // requested one, before the clamp at 0. Returns the new money.
  double SetCurrency(double amount, CurrencySetType type = CurrencySetType::Animated,
                     engine::Transform* senderPos = nullptr, uint32_t zarvoFlowOverride = 0);
  // A negative amount spends.
  double AddCurrency(double amount, CurrencySetType type = CurrencySetType::Animated,
                     engine::Transform* senderPos = nullptr, uint32_t zarvoFlowOverride = 0);

  // Experience towards the next level; read from the store every time.
  double GetCurrentExp() const;
  void SetCurrentExp(double value);
  // The 0-based player level (shown + 1), in [0, kMaxLevel]; read from the store every time.
  // A write raises OnLevelChange even when the value is unchanged.
  int GetCurrentLevel() const;
  void SetCurrentLevel(int value);
  // The number the level bar shows for a stored level. Every text that names a level to reach
  // says it this way, so the number it names is the one on the bar when the thing opens.
  static constexpr int ShownLevel(int storedLevel) { return storedLevel + 1; }

  int GetFirstDay() const;  // day of the year of the first run
  bool HasFirstDay() const;
  void SetFirstDay(int value);
  int GetUnlockedFactories() const;  // floor number of the highest unlocked floor
  void SetUnlockedFactories(int value);
  bool IsZarvoInstagramTapped() const;
  void SetZarvoInstagramTapped(bool value);
  bool IsTolvekInstagramTapped() const;
  void SetTolvekInstagramTapped(bool value);

 private:
  engine::KeyValueStore& Store() const;

  double currency = 0;
  bool isNewUser = false;
};

}  // namespace ZarvoGames
