// An item the player buys and levels up: a stored level (-1 = not owned) and the price and
// power curves of its setup. The four derived values are cached, because the markets read
// them on every money change and the factory on every crush; a level change marks them stale.
#pragma once
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "model/economy/FormulaHelper.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace ZarvoGames::Economy {

template <class T>
class UpgradeableItem {
 public:
  std::shared_ptr<T> Setup;

  UpgradeableItem() = default;
  explicit UpgradeableItem(std::shared_ptr<T> setup) : Setup(std::move(setup)) {}
  virtual ~UpgradeableItem() = default;
  UpgradeableItem(const UpgradeableItem&) = default;
  UpgradeableItem& operator=(const UpgradeableItem&) = default;
  UpgradeableItem(UpgradeableItem&&) = default;
  UpgradeableItem& operator=(UpgradeableItem&&) = default;

  // Loads the stored level on first read.
  virtual int GetCurrentLevel() {
    if (!isLoaded) {
      engine::KeyValueStore* store = Store();
      const int level = store ? ReadLevel(*store, StorageKey()) : DefaultLevel();
      isLoaded = true;
      SetCurrentLevel(level);
    }
    return currentLevel;
  }
  // Stores the level at once.
  virtual void SetCurrentLevel(int value) {
    isDirtyPower = isDirtyNextPower = isDirtyPrice = true;
    currentLevel = value;
    isLoaded = true;
    if (engine::KeyValueStore* store = Store()) store->SetInt(StorageKey(), value);
  }

  bool IsCompleted() { return GetCurrentLevel() >= Setup->MaxLevel - 1; }
  void MaxItem() { SetCurrentLevel(Setup->MaxLevel - 1); }
  void LockItem() { SetCurrentLevel(-1); }
  void ResetLevel() { SetCurrentLevel(0); }  // a purchase
  void IncreaseLevel(int increaseValue) { SetCurrentLevel(GetCurrentLevel() + increaseValue); }

  int GetIndex() const { return index; }
  void SetIndex(int value) { index = value; }

  // Price of the next level; a locked item prices its purchase.
  virtual double GetCurrentPrice() {
    if (isDirtyPrice) {
      const int next = GetCurrentLevel() + 1;
      currentPrice = Setup->IsPriceExponential ? GetValue(Setup->PriceBaseValue, Setup->PriceMultiplier, next)
                                               : Setup->PriceBaseValue + Setup->PriceMultiplier * next;
      isDirtyPrice = false;
    }
    return currentPrice * generalPriceMultiplier;
  }
  // Power at the current level; a locked item has the power of level 0.
  virtual double GetCurrentPower() {
    if (isDirtyPower) {
      currentPower = PowerAt(std::max(GetCurrentLevel(), 0), 0);
      isDirtyPower = false;
    }
    return currentPower * generalPowerMultiplier;
  }
  virtual double GetNextPower() {
    if (isDirtyNextPower) {
      nextPower = PowerAt(std::max(GetCurrentLevel(), 0) + 1, 1);
      isDirtyNextPower = false;
    }
    return nextPower * generalPowerMultiplier;
  }
  // The linear power one step beyond the last level, with the doubling of the current level;
  // computed once. The frenzy boost runs machines at it.
  virtual double GetMaxPower() {
    if (isDirtyMaxPower) {
      maxPower = Setup->PowerBaseValue +
                 ThresholdFactor(0) * Setup->PowerIncreaseValue * std::max(Setup->MaxLevel, 0);
      isDirtyMaxPower = false;
    }
    return maxPower;
  }

  // The exponential value, never below the level number itself.
  double GetValue(double baseValue, double multiplier, int level) {
    return std::max(FormulaHelper::CalculateValue(baseValue, multiplier, level), static_cast<double>(level));
  }

  // Thresholds reached at the shown level (CurrentLevel + 1 + levelModifier); the walk stops
  // at the first threshold still ahead.
  int GetTargetPowerMultiplierIndex(int levelModifier) {
    const auto& levels = Setup->PowerMultiplierLevels;
    const int shown = GetCurrentLevel() + levelModifier + 1;
    for (size_t i = 0; i < levels.size(); ++i)
      if (shown < levels[i]) return static_cast<int>(i);
    return static_cast<int>(levels.size());
  }

  // Binds the item to its key and loads the level. A level found under the bare SaveKey is
  // moved to prefixKey + SaveKey (without a prefix the level is where it belongs and stays
  // as stored).
  virtual void Init(const std::string& prefixKey, double priceMultiplier, double powerMultiplier) {
    prefixForKey = prefixKey;
    generalPriceMultiplier = priceMultiplier;
    generalPowerMultiplier = powerMultiplier;
    engine::KeyValueStore* store = Store();
    if (store && !prefixForKey.empty() && !IsBlank(Setup->SaveKey) && store->HasKey(Setup->SaveKey)) {
      const int level = ReadLevel(*store, Setup->SaveKey);
      store->DeleteKey(Setup->SaveKey);
      SetCurrentLevel(level);
    } else {
      currentLevel = store ? ReadLevel(*store, StorageKey()) : DefaultLevel();
    }
    isLoaded = true;
    isDirtyPower = isDirtyNextPower = isDirtyPrice = true;
  }

  // Reloads the level from the store.
  void Reset() {
    engine::KeyValueStore* store = Store();
    currentLevel = store ? ReadLevel(*store, StorageKey()) : DefaultLevel();
    isLoaded = true;
    isDirtyPower = isDirtyNextPower = isDirtyPrice = true;
  }

  std::string StorageKey() const { return prefixForKey + Setup->SaveKey; }

 protected:
  std::string prefixForKey;
  double generalPriceMultiplier = 1;
  double generalPowerMultiplier = 1;
  bool isLoaded = false;
  int currentLevel = -1;
  bool isDirtyMaxPower = true;
  bool isDirtyPower = true;
  bool isDirtyNextPower = true;
  bool isDirtyPrice = true;
  double maxPower = 0;
  double currentPower = 0;
  double nextPower = 0;
  double currentPrice = 0;
  int index = 0;

 private:
  static engine::KeyValueStore* Store() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? &world->Service<engine::KeyValueStore>() : nullptr;
  }
  // Levels run from -1 (not owned) to MaxLevel - 1 (complete).
  int TopLevel() const { return std::max(Setup->MaxLevel - 1, -1); }
  int DefaultLevel() const { return std::clamp(Setup->DefaultLevel, -1, TopLevel()); }
  // The stored level as whatever whole number it was written as, brought into the item's
  // range: a level from a damaged or hand-edited save never reaches the price and power sums
  // out of range. One that cannot be used as it stands is kept aside and the sound one stored.
  int ReadLevel(engine::KeyValueStore& store, const std::string& key) const {
    const auto r = store.ReadIntKeepingAside(key, DefaultLevel(), -1, TopLevel());
    if (!r.Sound()) store.SetInt(key, r.value);
    return r.value;
  }
  static bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  }
  // 1 without thresholds, else 2^(thresholds reached) in single precision, truncated.
  double ThresholdFactor(int levelModifier) {
    if (Setup->PowerMultiplierLevels.empty()) return 1;
    float f = std::pow(2.0f, static_cast<float>(GetTargetPowerMultiplierIndex(levelModifier)));
    return static_cast<double>(static_cast<int>(f));
  }
  double PowerAt(int level, int levelModifier) {
    if (Setup->IsPowerExponential) return GetValue(Setup->PowerBaseValue, Setup->PowerIncreaseValue, level);
    return Setup->PowerBaseValue + ThresholdFactor(levelModifier) * Setup->PowerIncreaseValue * level;
  }
};

}  // namespace ZarvoGames::Economy
